pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Library
import Tarvik.Editor

// One power of the selected block: the percent and watts fields with the zone badge, the zone
// slider and the zone chips. `key` names the block's power ("power", "low", "high", "on", "off").
Column {
    id: control

    required property DeskEditorPageModel page
    required property string block
    required property string key
    property real value: 0
    property int revision: 0
    property DeskEditorFocus focusState: null

    // No page while the editor is taken down after a save.
    readonly property int zone: page ? page.zoneOf(value) : -1
    readonly property var colors: VelmoraPalette.zones

    objectName: "powerControl-" + key
    spacing: 10

    Item {
        width: control.width
        height: percentField.height
        Row {
            id: fields
            spacing: 0
            DeskCommitField {
                id: percentField
                objectName: "field-" + control.key + "-percent"
                fieldId: control.key + "-percent"
                focusState: control.focusState
                centred: false
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 24)
                width: Math.max(1, text.length) * 16 + 6
                height: 32
                sourceText: control.revision >= 0 ? control.page.percentText(control.block, control.key) : ""
                onCommitting: (draft) => { if (control.page) percentField.text = control.page.commitPercent(control.block, control.key, draft) }
                Accessible.name: qsTr("Power, percent of FTP")
            }
            DeskText {
                anchors.baseline: percentField.baseline
                textStyle: "title"
                color: Desk.ink
                text: qsTr("% FTP")
                rightPadding: 10
            }
            DeskCommitField {
                id: wattsField
                objectName: "field-" + control.key + "-watts"
                anchors.baseline: percentField.baseline
                fieldId: control.key + "-watts"
                focusState: control.focusState
                centred: false
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 14)
                color: Desk.sun
                width: Math.max(1, text.length) * 9 + 6
                height: 20
                sourceText: control.revision >= 0 ? control.page.wattsText(control.block, control.key) : ""
                onCommitting: (draft) => { if (control.page) wattsField.text = control.page.commitWatts(control.block, control.key, draft) }
                Accessible.name: qsTr("Power, watts")
            }
            DeskText { anchors.baseline: percentField.baseline; textStyle: "label"; color: Desk.sun; text: qsTr(" W") }
        }
        DeskBadge {
            objectName: "zoneBadge"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: control.page.zoneName(control.zone)
            tint: control.colors[control.zone % control.colors.length]
        }
    }
    DeskZoneSlider {
        width: control.width
        page: control.page
        block: control.block
        key: control.key
        value: control.value
    }
    Row {
        id: chips
        width: control.width
        spacing: 4
        Repeater {
            model: control.page.zoneChips
            Rectangle {
                id: chip
                required property editorZoneChip modelData
                readonly property bool lit: modelData.index === control.zone
                readonly property color tint: control.colors[modelData.index % control.colors.length]
                objectName: "zoneChip"
                width: control.page ? (chips.width - (control.page.zoneChips.length - 1) * 4) / Math.max(1, control.page.zoneChips.length) : 0
                height: 24
                radius: 7
                color: Desk.bg
                border.width: lit ? 1.5 : 0
                border.color: tint
                Row {
                    anchors.centerIn: parent
                    spacing: 4
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: chip.tint }
                    DeskText {
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "caption"
                        text: chip.modelData.label
                        color: chip.lit ? Desk.ink : Desk.ink2
                    }
                }
                DeskPressable {
                    anchors.fill: parent
                    radius: 7
                    text: chip.modelData.accessible
                    Accessible.selected: chip.lit
                    onClicked: control.page.setZone(control.block, control.key, chip.modelData.index)
                }
                DeskHoverTip { text: chip.modelData.help }
            }
        }
    }
}
