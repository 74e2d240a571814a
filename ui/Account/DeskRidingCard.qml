pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Account

// The account page's riding card: shifting difficulty and the hill feel as cells in percent;
// clicking a cell opens its ruler under the row, and the value is saved when the editor closes
// (Done, Escape, the cell again, another cell, or leaving the page). Each save reports its failure,
// or an empty text after a success, through `report`. The cells take the keyboard too (Tab, then
// Space or Return), and a closed editor hands the keyboard back to the cell that opened it.
Rectangle {
    id: card

    required property var appModel
    readonly property alias logic: riding
    signal report(string failure)

    objectName: "ridingCard"
    width: parent ? parent.width : 600
    height: column.height + 36
    radius: 16
    color: Desk.panel
    border.color: Desk.line2

    DeskRidingCardLogic {
        id: riding
        appModel: card.appModel
        onReport: (failure) => card.report(failure)
    }

    Column {
        id: column
        x: 18
        y: 18
        width: parent.width - 36
        spacing: 12

        DeskText {
            text: qsTr("Riding")
            textStyle: "title"
            color: Desk.ink
        }
        DeskText {
            width: parent.width
            text: qsTr("Shifting difficulty sets how heavy the virtual gears feel. Climbs, downhills and the steepest climb only change what your trainer feels with ERG off; speed and distance follow the real road.")
            textStyle: "secondary"
            color: Desk.ink2
            wrapMode: Text.WordWrap
        }
        Row {
            id: cells
            spacing: 10
            readonly property real cellWidth: (column.width - 3 * spacing) / 4
            Repeater {
                id: cellRepeater
                // A count rather than the list: a saved value then changes the cells' texts without
                // making them anew, so the keyboard stays on the cell that has it.
                model: riding.settings.length
                delegate: Rectangle {
                    id: cell
                    required property int index
                    readonly property ridingSettingRow modelData: riding.settings[cell.index]
                    readonly property bool selected: riding.editing === modelData.name
                    objectName: "ridingCell." + modelData.name
                    width: cells.cellWidth
                    height: 76
                    radius: 12
                    color: selected ? Desk.wash : "transparent"
                    border.color: selected ? Desk.sun : Desk.line2
                    border.width: selected ? 1.5 : 1
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.title + ", " + modelData.value + " %"
                    Keys.onSpacePressed: riding.toggle(cell.modelData.name)
                    Keys.onReturnPressed: riding.toggle(cell.modelData.name)
                    Keys.onEnterPressed: riding.toggle(cell.modelData.name)
                    Rectangle {
                        objectName: "ridingCellFocus"
                        anchors.fill: parent
                        anchors.margins: -4
                        radius: parent.radius + 4
                        visible: cell.activeFocus
                        color: "transparent"
                        border.width: 2
                        border.color: Desk.sun
                    }
                    Column {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        DeskText {
                            text: cell.modelData.title
                            textStyle: "eyebrow"
                            color: Desk.ink3
                        }
                        Row {
                            spacing: 3
                            Text {
                                objectName: "ridingValue"
                                text: String(cell.modelData.value)
                                color: Desk.ink
                                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, true), 22)
                            }
                            Text {
                                anchors.baseline: parent.children[0].baseline
                                text: "%"
                                color: Desk.ink2
                                font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
                            }
                        }
                    }
                    TapHandler { onTapped: riding.toggle(cell.modelData.name) }
                }
            }
        }
        // The open editor; a different setting gives a new one, and the old one saves as it goes.
        Repeater {
            model: riding.editing !== "" ? [riding.editing] : []
            delegate: Rectangle {
                id: panel
                required property string modelData
                readonly property int settingIndex: {
                    for (let i = 0; i < riding.settings.length; ++i)
                        if (riding.settings[i].name === panel.modelData)
                            return i
                    return -1
                }
                readonly property bool hasSetting: settingIndex >= 0
                readonly property ridingSettingRow setting: riding.settings[Math.max(0, settingIndex)]
                property int working: hasSetting ? setting.value : 0
                objectName: "ridingEditor"
                width: column.width
                height: panelColumn.height + 36
                radius: 16
                color: Qt.rgba(Desk.wash.r, Desk.wash.g, Desk.wash.b, Desk.wash.a * 0.6)
                focus: true
                Keys.onEscapePressed: panel.finish()
                Component.onCompleted: forceActiveFocus()
                Component.onDestruction: riding.save(modelData, working)
                function step(by) { working = Math.min(setting.upper, Math.max(setting.lower, working + by)) }
                // Closes the editor and gives the keyboard back to its cell: the editor goes with
                // the focus, which would otherwise fall to whatever the page takes next.
                function finish() {
                    let opener = null
                    for (let i = 0; i < cellRepeater.count; ++i) {
                        const at = cellRepeater.itemAt(i)
                        if (at && at.modelData.name === panel.modelData)
                            opener = at
                    }
                    if (opener)
                        opener.forceActiveFocus(Qt.OtherFocusReason)
                    riding.close()
                }
                Column {
                    id: panelColumn
                    x: 18
                    y: 18
                    width: parent.width - 36
                    spacing: 14
                    Item {
                        width: parent.width
                        height: 30
                        DeskText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: panel.hasSetting ? panel.setting.title : ""
                            textStyle: "label"
                            color: Desk.ink
                        }
                        DeskButton {
                            objectName: "ridingDone"
                            anchors.right: parent.right
                            title: qsTr("Done")
                            kind: "hot"
                            size: 30
                            onAction: panel.finish()
                        }
                    }
                    Row {
                        spacing: 10
                        DeskButton {
                            objectName: "ridingLess"
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "minus"
                            label: qsTr("Less")
                            kind: "glass"
                            size: 30
                            onAction: panel.step(-1)
                        }
                        NumberRuler {
                            objectName: "ridingRuler"
                            width: panelColumn.width - 2 * 40 - 20
                            value: panel.working
                            lower: panel.hasSetting ? panel.setting.lower : 0
                            upper: panel.hasSetting ? panel.setting.upper : 100
                            unit: "%"
                            label: panel.hasSetting ? panel.setting.title : ""
                            onEdited: (value) => panel.working = value
                        }
                        DeskButton {
                            objectName: "ridingMore"
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "plus"
                            label: qsTr("More")
                            kind: "glass"
                            size: 30
                            onAction: panel.step(1)
                        }
                    }
                }
            }
        }
    }
}
