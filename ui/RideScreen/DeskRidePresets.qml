pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen

// The power presets: one row per preset with its zone, percent and watts; a click rides that
// power target, a secondary click offers to save the current target into the row or to reset.
Item {
    id: presets

    property RideHUDModel hud
    readonly property var rows: hud ? hud.presets : []
    readonly property var head: hud ? hud.presetPanel : ({})

    objectName: "ride.powerPresets"
    visible: rows.length > 0
    width: 300
    implicitHeight: column.implicitHeight + 12

    DeskGlass { dark: true; anchors.fill: parent; radius: 20 }

    Column {
        id: column
        x: 6; y: 6
        width: parent.width - 12
        spacing: 4

        Row {
            height: 32
            width: parent.width
            leftPadding: 10
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Presets")
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 17)
                color: DarkDesk.ink
                Accessible.role: Accessible.Heading
            }
            Item { width: parent.width - 10 - 8 * 3 - presetsTitle.width - ftpText.width - (settingsButton.visible ? 32 : 0); height: 1
                   Text { id: presetsTitle; visible: false; text: qsTr("Presets"); font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 17) } }
            Text {
                id: ftpText
                objectName: "presetsFTP"
                anchors.verticalCenter: parent.verticalCenter
                text: presets.head.ftp || ""
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
                color: DarkDesk.ink2
            }
            DeskButton {
                dark: true
                id: settingsButton
                visible: !!presets.head.hasSettings
                anchors.verticalCenter: parent.verticalCenter
                icon: "settings"
                label: qsTr("Change presets in Settings")
                kind: "ghost"
                size: 32
                iconSize: 19
                tap: "ride.power_presets_settings"
                focusPolicy: Qt.TabFocus
                onAction: presets.hud.openPresetSettings()
            }
        }

        Repeater {
            model: presets.rows
            DeskPressable {
                id: presetRow
                required property rideHUDPreset modelData
                objectName: "presetRow"
                width: column.width
                height: 52
                enabled: !presets.head.disabled
                opacity: enabled ? 1 : 0.45
                // The controller reaches each row, its ring on the row's rounded shape.
                controllerTarget: true
                readonly property bool controllerPrimary: false
                controllerCornerRadius: 14
                radius: 14
                // The ride's own ring shows the focus.
                showsFocusRing: false
                text: modelData.label
                Accessible.description: modelData.isCurrent ? qsTr("Current target") : ""
                // Space or Return rides the row; a right click, the menu key or Shift+F10 offers
                // to save the current target here.
                focusPolicy: Qt.TabFocus
                onClicked: presetRow.ride()
                hasMenu: true
                onMenuRequested: (x, y) => rowMenu.popup(presetRow, x, y)
                function ride() {
                    DeskAnalytics.tap("ride.power_preset")
                    presets.hud.setPreset(presetRow.modelData.watts)
                }
                RideFocusRing { radius: 17 }

                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: presetRow.pressed ? Qt.rgba(1, 1, 1, 0.14) : presetRow.hovered ? Qt.rgba(1, 1, 1, 0.07) : "transparent"
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: Qt.alpha(DarkDesk.zone(presetRow.modelData.zoneSlot), presetRow.modelData.isCurrent ? 0.32 : 0)
                    border.width: 2.5
                    border.color: Qt.alpha(DarkDesk.zone(presetRow.modelData.zoneSlot), presetRow.modelData.isCurrent ? 1 : 0)
                }
                Row {
                    x: 8
                    width: parent.width - 24
                    height: parent.height
                    spacing: 14
                    DeskZoneBlock {
                        width: 40; height: 36
                        anchors.verticalCenter: parent.verticalCenter
                        slot: presetRow.modelData.zoneSlot
                        text: presetRow.modelData.zoneText
                        large: true
                    }
                    RideNumeral {
                        id: percentText
                        anchors.verticalCenter: parent.verticalCenter
                        text: presetRow.modelData.percent + "%"
                        size: 26
                        color: DarkDesk.ink
                    }
                    Item { width: parent.width - 40 - percentText.width - wattsText.width - 28; height: 1 }
                    RideNumeral {
                        id: wattsText
                        objectName: "presetWatts"
                        anchors.verticalCenter: parent.verticalCenter
                        text: presetRow.modelData.watts + " W"
                        size: 21
                        weight: Font.DemiBold
                        color: presetRow.modelData.isCurrent ? DarkDesk.ink : DarkDesk.ink2
                    }
                }
                ToolTipArea { text: qsTr("Right-click to save the current target here") }
                Menu {
                    id: rowMenu
                    objectName: "presetMenu"
                    DeskPopupLayer.covers: true
                    DeskMenuItem {
                        objectName: "presetSave"
                        visible: presetRow.modelData.saveLabel !== ""
                        height: visible ? implicitHeight : 0
                        text: presetRow.modelData.saveLabel
                        onTriggered: presets.hud.savePreset(presetRow.modelData.target, presetRow.modelData.slot)
                    }
                    DeskMenuItem {
                        objectName: "presetReset"
                        text: qsTr("Reset presets")
                        onTriggered: presets.hud.resetPresets()
                    }
                }
            }
        }
    }
}
