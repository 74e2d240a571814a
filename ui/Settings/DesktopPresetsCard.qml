pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Settings

// The power presets card: the ride display's presets as percentages of FTP with their zone and
// watts, each percentage typed over in place, a preset removed or added, and the standard five
// brought back.
Rectangle {
    id: card

    required property DesktopPresetsLogic logic

    objectName: "presetsCard"
    height: cardColumn.height
    radius: 16
    color: Desk.panel
    border.color: Desk.line

    component Divider: Rectangle {
        property real leading: 0
        x: leading
        width: (parent ? parent.width : 0) - leading
        height: 1
        color: Desk.line2
    }

    Column {
        id: cardColumn
        width: parent.width
        Item {
            width: parent.width
            height: 62
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                VelmoraIconTile {
                    objectName: "presetsTile"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 30
                    symbol: "bolt.fill"
                    // On orange, power's own tint.
                    color: KitMetricCards.tint(KitMetricCards.kindNamed("power"), undefined, false, Appearance.dark)
                }
                DeskText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Power presets")
                    textStyle: "title"
                    color: Desk.ink
                }
            }
            DeskText {
                objectName: "presetsFTP"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: card.logic.ftpLabel
                textStyle: "eyebrow"
                color: Desk.ink3
            }
        }
        Divider {}
        Repeater {
            model: card.logic.presets
            delegate: Item {
                id: row
                required property deskPresetRow modelData
                required property int index
                readonly property color zoneColor: VelmoraPalette.zones[modelData.zone % VelmoraPalette.zones.length]
                objectName: "presetRow"
                width: cardColumn.width
                height: 46
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    Rectangle {
                        objectName: "presetZone"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 26
                        radius: 7
                        color: row.zoneColor
                        Text {
                            anchors.centerIn: parent
                            text: "Z" + (row.modelData.zone + 1)
                            color: "white"
                            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 12)
                        }
                    }
                    LimitField {
                        objectName: "presetPercent"
                        anchors.verticalCenter: parent.verticalCenter
                        value: row.modelData.percent
                        accessibleLabel: row.modelData.label
                        commit: function(typed) { return card.logic.commitPercent(row.modelData.slot, typed) }
                    }
                    DeskText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("% of FTP")
                        textStyle: "body"
                        color: Desk.ink2
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    Text {
                        objectName: "presetWatts"
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.wattsText
                        color: Desk.ink
                        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, true), 14)
                    }
                    DeskButton {
                        objectName: "presetRemove"
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "trash"
                        label: qsTr("Remove preset")
                        kind: "ghost"
                        size: 28
                        enabled: card.logic.canRemove
                        onAction: card.logic.remove(row.modelData.slot)
                    }
                }
                Divider {
                    visible: row.index < card.logic.presets.length - 1
                    anchors.bottom: parent.bottom
                    leading: 62
                }
            }
        }
        Divider {}
        Item {
            width: parent.width
            height: 54
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                DeskButton {
                    objectName: "presetAdd"
                    anchors.verticalCenter: parent.verticalCenter
                    title: qsTr("Add preset")
                    icon: "plus"
                    kind: "glass"
                    size: 30
                    enabled: card.logic.canAdd
                    onAction: card.logic.add()
                }
                DeskText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Up to %1.").arg(8)
                    textStyle: "secondary"
                    color: Desk.ink2
                }
            }
            DeskButton {
                objectName: "presetReset"
                visible: card.logic.showsReset
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Reset")
                kind: "glass"
                size: 30
                help: qsTr("Go back to the standard five")
                onAction: card.logic.reset()
            }
        }
    }
}
