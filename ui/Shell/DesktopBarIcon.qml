import QtQuick
import Tarvik.Design

// A round icon button of the top bar, on a washed circle while its section shows.
Item {
    id: icon

    property string iconName
    property string label
    property bool on: false
    signal action()

    implicitWidth: 36
    implicitHeight: 36
    Accessible.selected: on

    Rectangle {
        objectName: icon.objectName + "Wash"
        anchors.fill: parent
        radius: width / 2
        color: icon.on ? Desk.wash : "transparent"
    }
    DeskButton {
        anchors.fill: parent
        icon: icon.iconName
        label: icon.label
        kind: "ghost"
        size: 36
        round: true
        iconSize: 18
        onAction: icon.action()
    }
}
