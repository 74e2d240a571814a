pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Account

// The menu of one line of the rider's tile: the chosen statistic (or "Off") on a button that
// opens the list of choices, grouped by period.
Item {
    id: picker

    required property var accounts
    required property string riderID
    required property int index

    objectName: "tileStatPicker" + index
    implicitWidth: button.implicitWidth
    implicitHeight: 32

    RiderTileStatPickerLogic {
        id: logic
        accounts: picker.accounts
        riderID: picker.riderID
        index: picker.index
    }

    DeskStyledButton {
        id: button
        objectName: "tileStatButton"
        height: 32
        implicitWidth: row.implicitWidth + 24
        kind: "glass"
        outlineRadius: 8
        Accessible.name: logic.selectedTitle
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            DeskText {
                objectName: "tileStatTitle"
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "secondary"
                color: button.ink
                text: logic.selectedTitle
            }
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "chevron-down"; size: 12; color: button.ink }
        }
        onClicked: menu.open()
    }
    Popup {
        id: menu
        objectName: "tileStatMenu"
        DeskPopupLayer.covers: true
        y: button.height + 4
        // Kept inside the window, and shortened to fit it: the list then scrolls.
        margins: 8
        // Escape closes it, as it does every menu.
        focus: true
        padding: 6
        background: Rectangle { radius: 10; color: Desk.panel; border.color: Desk.line2 }
        contentItem: Flickable {
            objectName: "tileStatList"
            implicitWidth: contentWidth
            implicitHeight: contentHeight
            contentWidth: contentItem.childrenRect.width
            contentHeight: contentItem.childrenRect.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            Column {
                spacing: 0
                Repeater {
                    model: logic.entries
                    delegate: tileEntry
                }
            }
        }
    }
    // One entry of the menu, under its period's heading when it starts one.
    Component {
        id: tileEntry
        Column {
            id: entry
            required property tileStatEntry modelData
            required property int index
            DeskText {
                visible: entry.modelData.section !== "" && (entry.index === 0 || logic.entries[entry.index - 1].section !== entry.modelData.section)
                leftPadding: 8
                topPadding: 6
                textStyle: "eyebrow"
                color: Desk.ink3
                text: entry.modelData.section
            }
            DeskStyledButton {
                objectName: "tileStat-" + entry.modelData.key
                width: 190
                height: 28
                kind: "ghost"
                outlineRadius: 6
                Accessible.name: entry.modelData.title
                Accessible.selected: entry.modelData.key === logic.selectedKey
                contentItem: Row {
                    leftPadding: 8
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "check"
                        size: 12
                        color: Desk.sun
                        opacity: entry.modelData.key === logic.selectedKey ? 1 : 0
                    }
                    DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink; text: entry.modelData.title }
                }
                onClicked: {
                    logic.choose(entry.modelData.key)
                    menu.close()
                }
            }
        }
    }
}
