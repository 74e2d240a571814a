pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A series switch of the profile toolbar: a capsule in the series colour and the label, on a
// raised plate while the series is shown.
Rectangle {
    id: toggle

    property string label
    property color ink
    property bool on: true
    signal flipped()

    width: row.implicitWidth + 20
    height: 28
    radius: 8
    color: on ? Desk.panel2 : "transparent"

    Row {
        id: row
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 10; height: 2.5; radius: 1.25
            color: toggle.on ? toggle.ink : Desk.ink3
        }
        DeskText {
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "secondary"
            color: toggle.on ? Desk.ink : Desk.ink3
            text: toggle.label
        }
    }
    DeskPressable {
        anchors.fill: parent
        radius: toggle.radius
        text: toggle.label
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: toggle.on
        onClicked: toggle.flipped()
    }
}
