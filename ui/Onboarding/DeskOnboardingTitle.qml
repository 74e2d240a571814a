import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// The heading of an onboarding step or card, with an optional subtitle.
Column {
    property string title
    property string subtitle: ""
    property real size: 26

    spacing: subtitle !== "" ? 8 : 0
    Text {
        objectName: "onboardingTitle"
        width: parent.width
        text: parent.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: DarkDesk.ink
        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), parent.size)
        Accessible.role: Accessible.Heading
    }
    Text {
        objectName: "onboardingSubtitle"
        visible: parent.subtitle !== ""
        width: parent.width
        text: parent.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: DarkDesk.ink2
        font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 15)
    }
}
