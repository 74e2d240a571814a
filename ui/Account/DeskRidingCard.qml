pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Account

// The account page's riding card: shifting difficulty and the hill feel as cells in percent;
// clicking a cell opens its ruler under the row, and the value is saved when the editor closes
// (Done, Escape, the cell again, another cell, or leaving the page). Each save reports its failure,
// or an empty text after a success, through `report`. The cells take the keyboard too (Tab, then
// Space or Return), and a closed editor hands the keyboard back to the cell that opened it.
DeskAccountCard {
    id: card

    required property var appModel
    readonly property alias logic: riding
    // The width of the card's content, inside its 20-point margins.
    readonly property real contentWidth: width - 40
    signal report(string failure)

    objectName: "ridingCard"
    title: qsTr("Riding")
    note: qsTr("Shifting difficulty sets how heavy the virtual gears feel. Climbs, downhills and the steepest climb only change what your trainer feels with ERG off; speed and distance follow the real road.")

    DeskRidingCardLogic {
        id: riding
        appModel: card.appModel
        onReport: (failure) => card.report(failure)
    }

    Row {
        id: cells
        spacing: 10
        readonly property real cellWidth: (card.contentWidth - 3 * spacing) / 4
        Repeater {
            id: cellRepeater
            // A count rather than the list: a saved value then changes the cells' texts without
            // making them anew, so the keyboard stays on the cell that has it.
            model: riding.settings.length
            delegate: DeskMetricCell {
                id: cell
                required property int index
                readonly property ridingSettingRow modelData: riding.settings[cell.index]
                objectName: "ridingCell." + modelData.name
                width: cells.cellWidth
                title: modelData.title
                value: String(modelData.value)
                unit: "%"
                selected: riding.editing === modelData.name
                onClicked: riding.toggle(cell.modelData.name)
            }
        }
    }
    // The open editor: a different setting gives a new one, and the old one saves as it goes.
    DeskSwapPanel {
        objectName: "ridingEditors"
        width: card.contentWidth
        // 12 points below the cells.
        gap: 12
        key: riding.editing
        panel: Component {
            Rectangle {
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
                objectName: "ridingEditor"
                width: card.contentWidth
                height: panelColumn.height + 36
                radius: 16
                color: Qt.rgba(Desk.wash.r, Desk.wash.g, Desk.wash.b, Desk.wash.a * 0.6)
                focus: true
                Keys.onEscapePressed: panel.finish()
                Component.onCompleted: forceActiveFocus()
                // Closes the editor and gives the keyboard back to its cell: the editor goes
                // with the focus, which would otherwise fall to whatever the page takes next.
                function finish() {
                    let opener = null
                    for (let i = 0; i < cellRepeater.count; ++i) {
                        const at = cellRepeater.itemAt(i) as DeskMetricCell
                        if (at && at.objectName === "ridingCell." + panel.modelData)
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
                    // The value is saved as the editor goes.
                    DeskRulerEditor {
                        objectName: "ridingRuler"
                        width: parent.width
                        value: panel.hasSetting ? panel.setting.value : 0
                        lower: panel.hasSetting ? panel.setting.lower : 0
                        upper: panel.hasSetting ? panel.setting.upper : 100
                        unit: "%"
                        label: panel.hasSetting ? panel.setting.title : ""
                        onCommit: (number) => riding.save(panel.modelData, number)
                    }
                }
            }
        }
    }
}
