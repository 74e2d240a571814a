import QtQuick
import Tarvik.Design

// The badge of the rides the service hosts itself: a rounded square of the plain panel holding a
// warm ring.
Item {
    id: badge

    property real size: 20

    width: size
    height: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: badge.size * 0.3
        color: Desk.panel2
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: badge.size * 0.28
        radius: width / 2
        color: "transparent"
        border.color: Desk.sun
        border.width: badge.size * 0.12
    }
}
