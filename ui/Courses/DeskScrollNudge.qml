import QtQuick
import Tarvik.Design
import Tarvik.Courses

// The round arrow over the top or bottom edge of the course grid; a click scrolls to the first
// or the last course.
DeskPressable {
    id: nudge
    property bool up: false
    property bool shown: false
    signal activated()

    objectName: up ? "nudgeUp" : "nudgeDown"
    width: 56
    height: 56
    opacity: shown ? 1 : 0
    enabled: shown
    controllerTarget: true
    readonly property bool controllerPrimary: false
    controllerCornerRadius: 28
    radius: 28
    Behavior on opacity { enabled: TarvikMotion.animates; NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    text: up ? "Courses above" : "More courses"

    // Black at 35 %, blurred by 10 and 4 down, round the circle.
    DeskShadow {
        objectName: "nudgeShadow"
        anchors.fill: parent
        anchors.margins: -spread
        color: Qt.rgba(0, 0, 0, 0.35)
        radius: 10
        cornerRadius: 28
        offsetY: 4
    }
    Rectangle {
        anchors.fill: parent
        radius: 28
        color: Desk.panel
        border.width: 1
        border.color: Desk.line2
        Icon { anchors.centerIn: parent; name: "chevron-down"; size: 24; color: Desk.ink; rotation: nudge.up ? 180 : 0 }
    }
    onClicked: nudge.activated()
}
