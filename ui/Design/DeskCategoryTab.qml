import QtQuick
import Tarvik.Design

// One pill of a tab bar, with a count badge from 1 on. Selected: panel-coloured text on ink;
// otherwise ink2, turning ink under the pointer.
DeskPressable {
    id: tab

    property string title
    property bool on: false
    property int count: 0

    readonly property color foreground: on ? Desk.bg : (hovered ? Desk.ink : Desk.ink2)

    hoverEnabled: true
    // The pill draws its own ring.
    showsFocusRing: false
    focusPolicy: Qt.StrongFocus
    leftPadding: 12
    rightPadding: 12
    implicitHeight: 32
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    Accessible.role: Accessible.PageTab
    Accessible.name: title
    Accessible.selected: on

    contentItem: Row {
        spacing: 6
        DeskText {
            objectName: "tabTitle"
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "label"
            text: tab.title
            color: tab.foreground
        }
        DeskBadge {
            objectName: "tabCount"
            anchors.verticalCenter: parent.verticalCenter
            visible: tab.count >= 1
            text: String(tab.count)
            tint: Desk.sun
        }
    }

    background: Rectangle {
        radius: height / 2
        color: tab.on ? Desk.ink : "transparent"
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            visible: tab.visualFocus
            color: "transparent"
            border.width: 2
            border.color: Desk.sun
        }
    }
}
