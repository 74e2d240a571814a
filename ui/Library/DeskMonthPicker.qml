pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.Library

// A compact month calendar for the day of a date that also has a time of day: the month's title
// with previous and next, the weekday letters Monday first and the days. Past days are grey and
// cannot be picked; the month never pages back before the current one. A pick moves the date to
// that day at its own hour and minute, then `done` follows.
Column {
    id: picker

    // Seconds since 1970.
    property alias date: logic.date
    property alias now: logic.now
    signal done()

    objectName: "monthPicker"
    width: 284
    padding: 14
    spacing: 10

    DeskMonthPickerModel { id: logic; onPicked: picker.done() }

    RowLayout {
        width: picker.width - 28
        spacing: 2
        DeskText {
            objectName: "monthTitle"
            textStyle: "itemTitle"
            color: Desk.ink
            text: logic.title
            Layout.fillWidth: true
        }
        DeskButton {
            objectName: "previousMonth"
            kind: "plain"; size: 26; round: true
            icon: "chevron-left"; iconSize: 13; label: "Previous month"
            enabled: logic.canGoBack
            onAction: logic.previous()
        }
        DeskButton {
            objectName: "nextMonth"
            kind: "plain"; size: 26; round: true
            icon: "chevron-right"; iconSize: 13; label: "Next month"
            onAction: logic.next()
        }
    }

    Grid {
        id: grid
        columns: 7
        columnSpacing: 2
        rowSpacing: 2
        readonly property real cellWidth: Math.max(10, (picker.width - 28 - 12) / 7)
        Repeater {
            model: logic.weekdays
            DeskText {
                required property string modelData
                width: grid.cellWidth
                height: 18
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textStyle: "caption"
                color: Desk.ink3
                text: modelData
            }
        }
        // By count, so a pick updates the cells in place rather than making them anew.
        Repeater {
            model: logic.cells.length
            DeskPressable {
                id: cell
                required property int index
                // A cell past a shorter month's last one reads as empty until it goes.
                readonly property monthPickerCell modelData: logic.cells[index] ?? blank
                property monthPickerCell blank
                readonly property bool pickable: !modelData.empty && !modelData.past
                objectName: modelData.empty ? "" : "monthDay." + modelData.number
                width: grid.cellWidth
                height: 32
                radius: 8
                enabled: pickable
                hoverEnabled: pickable
                text: modelData.empty ? "" : String(modelData.number)
                Accessible.checkable: true
                Accessible.checked: modelData.selected
                onClicked: logic.pick(modelData.day)
                background: Rectangle {
                    visible: !cell.modelData.empty && (cell.modelData.selected || cell.modelData.today)
                    radius: 8
                    color: cell.modelData.selected ? Desk.go : "transparent"
                    border.width: cell.modelData.selected ? 0 : 1
                    border.color: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.6)
                }
                contentItem: Text {
                    visible: !cell.modelData.empty
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    text: cell.modelData.empty ? "" : String(cell.modelData.number)
                    font: VelmoraFont.tabular(VelmoraFont.face(VelmoraFont.name(cell.modelData.selected || cell.modelData.today ? Font.Bold : Font.Medium, false), 12))
                    color: cell.modelData.selected ? "white" : cell.modelData.past ? Desk.ink3
                         : cell.modelData.today ? Desk.sun : Desk.ink
                }
            }
        }
    }
}
