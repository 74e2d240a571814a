import QtQuick
import Tarvik.Design

// The pick mark of an option row: a filled circle with a white check when on, an empty ring
// otherwise.
Item {
    id: pick
    property bool on: false
    property color color: Desk.sun
    implicitWidth: 20
    implicitHeight: 20
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: pick.on ? pick.color : "transparent"
        border.width: pick.on ? 0 : 1.5
        border.color: Desk.line2
    }
    Icon {
        anchors.centerIn: parent
        visible: pick.on
        name: "check"
        size: 12
        color: "white"
    }
}
