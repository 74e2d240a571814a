import QtQuick
import Tarvik.Design

// A message line at the foot of a settings section, typically an error in the danger colour; it
// wraps rather than being cut.
Text {
    property color tint: VelmoraPalette.danger

    width: parent ? parent.width : 0
    topPadding: 12
    bottomPadding: 12
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    color: tint
    font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 15)
    Accessible.name: "Error: " + text
}
