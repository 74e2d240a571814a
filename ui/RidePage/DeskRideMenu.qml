pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design

// A small menu of the ride page: a popup under its anchor with one plain row per item
// ({title, enabled, destructive}); `picked(index)` reports a click on an enabled item. Items
// that cannot act are shown disabled rather than hidden.
Popup {
    id: menu
    DeskPopupLayer.covers: true

    property var items: []
    signal picked(int index)

    // Takes the keyboard while open, so that Escape closes it as it does every menu; Down or Tab
    // then steps onto its rows.
    focus: true
    padding: 6
    width: 220
    background: Rectangle { radius: 10; color: Desk.panel; border.width: 1; border.color: Desk.line2 }
    contentItem: Column {
        spacing: 2
        focus: true
        Keys.onDownPressed: KitMenuOrder.step(menu.contentItem, true)
        Keys.onUpPressed: KitMenuOrder.step(menu.contentItem, false)
        Repeater {
            model: menu.items
            delegate: menu.rowDelegate
        }
    }
    // The rows' delegate stands outside the content item, which is made when the menu is.
    readonly property Component rowDelegate: Component {
        Rectangle {
            id: row
            required property var modelData
            required property int index
            readonly property bool active: modelData.enabled !== false
            objectName: "ride.menuItem." + modelData.title
            width: menu.availableWidth
            height: modelData.separator ? 9 : 28
            radius: 6
            color: hover.hovered && active && !modelData.separator ? Desk.panel2 : "transparent"
            Rectangle {
                visible: row.modelData.separator === true
                anchors.centerIn: parent
                width: parent.width - 8; height: 1
                color: Desk.line2
            }
            DeskText {
                visible: row.modelData.separator !== true
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "body"
                opacity: row.active ? 1 : 0.4
                color: row.modelData.destructive ? VelmoraPalette.danger : Desk.ink
                text: row.modelData.title || ""
            }
            // The row for the keys and assistive tools: Up and Down move between the rows,
            // Space and Return pick one, Escape closes the menu.
            DeskPressable {
                id: hover
                objectName: "ride.menuRow"
                visible: row.modelData.separator !== true
                anchors.fill: parent
                radius: 6
                ringGap: 0
                enabled: row.active
                text: row.modelData.title || ""
                Accessible.role: Accessible.MenuItem
                onClicked: {
                    menu.close()
                    menu.picked(row.index)
                }
                Keys.onUpPressed: KitMenuOrder.step(hover, false)
                Keys.onDownPressed: KitMenuOrder.step(hover, true)
            }
        }
    }
}
