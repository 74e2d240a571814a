import QtQuick
import Tarvik.Design

// One action of a member's popover: an icon and a title, in the danger colour when it cannot be
// taken back easily.
Rectangle {
    id: row

    required property string icon
    required property string title
    property bool destructive: false
    signal action()

    readonly property color ink: destructive ? VelmoraPalette.danger : Desk.ink

    width: parent ? parent.width : 0
    height: 34
    radius: 8
    color: area.hovered ? Desk.wash : "transparent"

    Row {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Item {
            width: 18
            height: 18
            Icon { anchors.centerIn: parent; name: row.icon; size: 15; color: row.ink }
        }
        DeskText { objectName: "memberActionTitle"; anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: row.ink; text: row.title }
    }
    DeskPressable {
        id: area
        anchors.fill: parent
        radius: 8
        ringGap: 0
        cursorShape: Qt.PointingHandCursor
        text: row.title
        Accessible.role: Accessible.MenuItem
        onClicked: row.action()
        // Up and Down move between the popover's actions.
        Keys.onUpPressed: KitMenuOrder.step(area, false)
        Keys.onDownPressed: KitMenuOrder.step(area, true)
    }
}
