import QtQuick
import Tarvik.Design

// The kit's keyboard focus ring: a 2 pt sun stroke `gap` outside its parent's edge, following the
// parent's corners. It takes no input.
Rectangle {
    property real cornerRadius: 6
    property real gap: 3

    anchors.fill: parent
    anchors.margins: -gap
    radius: cornerRadius + gap
    color: "transparent"
    border.width: 2
    border.color: Desk.sun
}
