pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design

// A menu built from a description: headers, separators, submenus and actions with their
// enabled and checked state. `chosen` carries the path of indexes to the chosen action.
Menu {
    id: menu
    DeskPopupLayer.covers: true

    property var items: []
    property var path: []
    signal chosen(var path)

    onItemsChanged: rebuild()

    function rebuild() {
        while (menu.count > 0) {
            // A submenu's entry is the menu's own item: the submenu goes, its entry with it.
            const sub = menu.menuAt(0)
            if (sub) {
                menu.takeMenu(0)
                sub.destroy()
                continue
            }
            const old = menu.takeItem(0)
            if (old) old.destroy()
        }
        for (let i = 0; i < items.length; ++i) {
            const entry = items[i]
            const at = menu.path.concat([i])
            if (entry.kind === "separator") {
                menu.addItem(separator.createObject(menu.contentItem))
            } else if (entry.kind === "header") {
                menu.addItem(header.createObject(menu.contentItem, {text: entry.title}))
            } else if (entry.kind === "submenu") {
                if (!menu.submenu)
                    menu.submenu = Qt.createComponent("CardMenu.qml")
                const sub = menu.submenu.createObject(menu, {title: entry.title, enabled: entry.enabled, path: at})
                sub.items = entry.items
                sub.chosen.connect(menu.chosen)
                menu.addMenu(sub)
            } else {
                const item = action.createObject(menu.contentItem, {text: entry.title, enabled: entry.enabled,
                                                        checkable: entry.checked, checked: entry.checked,
                                                        symbol: entry.symbol})
                item.triggered.connect(() => menu.chosen(at))
                menu.addItem(item)
            }
        }
    }

    Component { id: separator; MenuSeparator {} }
    Component { id: header; DeskMenuItem { enabled: false; font.bold: true } }
    // An action with a symbol draws it before its title, as the platform menus do.
    Component {
        id: action
        DeskMenuItem {
            id: actionItem
            objectName: "menuItem"
            property string symbol: ""
            contentItem: Row {
                leftPadding: actionItem.checkable && actionItem.indicator ? actionItem.indicator.width + actionItem.spacing : 0
                spacing: 6
                Icon {
                    objectName: "menuItemSymbol"
                    visible: actionItem.symbol !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: actionItem.symbol
                    size: 14
                    color: actionItem.palette.windowText
                    opacity: actionItem.enabled ? 1 : 0.3
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: actionItem.text
                    textFormat: Text.PlainText
                    font: actionItem.font
                    color: actionItem.palette.windowText
                    opacity: actionItem.enabled ? 1 : 0.3
                }
            }
        }
    }
    // Made on first use: a menu type cannot hold itself.
    property Component submenu: null
}
