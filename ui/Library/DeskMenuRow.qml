import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// One row of a desktop menu: a tick ("check") or a box ("box") mark, an optional colour dot, the
// title and an optional count. Rows with a count of 0 are dimmed and stay clickable. Up and
// Down move between the menu's rows, Space and Return choose one.
DeskPressable {
    id: row

    property string mark: "check"
    property bool on: false
    property var dot: undefined
    property string title
    // undefined hides the count.
    property var count: undefined

    readonly property bool hasCount: count !== undefined && count !== null
    implicitHeight: 34
    height: 34
    width: parent ? parent.width : implicitWidth
    implicitWidth: implicitContentWidth + 20
    leftPadding: 10
    rightPadding: 10
    radius: 8
    ringGap: 0
    text: title
    Accessible.role: Accessible.MenuItem
    Accessible.checkable: true
    Accessible.checked: on
    controllerTarget: true
    readonly property bool controllerPrimary: false
    Keys.onUpPressed: KitMenuOrder.step(row, false)
    Keys.onDownPressed: KitMenuOrder.step(row, true)

    background: Rectangle {
        radius: 8
        color: row.hovered ? Desk.wash : "transparent"
    }

    contentItem: RowLayout {
        spacing: 10
        Item {
            implicitWidth: 16
            implicitHeight: 16
            Icon {
                anchors.centerIn: parent
                visible: row.mark === "check"
                opacity: row.on ? 1 : 0
                name: "check"
                size: 14
                color: Desk.sun
            }
            Rectangle {
                anchors.fill: parent
                visible: row.mark === "box"
                radius: 5
                color: row.on ? Desk.sun : "transparent"
                border.width: 1.5
                border.color: row.on ? "transparent" : Desk.line2
                Icon { anchors.centerIn: parent; visible: row.on; name: "check"; size: 11; color: "white" }
            }
        }
        Rectangle {
            visible: row.dot !== undefined
            implicitWidth: 9
            implicitHeight: 9
            radius: 4.5
            color: row.dot !== undefined ? row.dot : "transparent"
        }
        DeskText {
            text: row.title
            color: row.hasCount && row.count === 0 ? Desk.ink3 : Desk.ink
            Layout.fillWidth: true
        }
        DeskText {
            visible: row.hasCount
            objectName: "menuRowCount"
            textStyle: "secondary"
            color: Desk.ink2
            monospacedDigits: true
            text: row.hasCount ? String(row.count) : ""
        }
    }
}
