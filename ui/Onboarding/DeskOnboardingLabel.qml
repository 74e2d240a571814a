import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// A small section label of the onboarding pages.
Text {
    textFormat: Text.PlainText
    color: DarkDesk.ink2
    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
}
