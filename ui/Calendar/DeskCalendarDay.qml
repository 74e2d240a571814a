pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Calendar

// One day of the calendar grid: its number (today on a sun capsule), the chip of its first
// entry and the count of the others.
Rectangle {
    id: day

    // {number, inMonth, isToday, more, chip}
    required property calendarDayCell cell
    signal action(string key)
    signal remove(string key)

    objectName: "calendarDay"
    radius: 10
    clip: true
    color: KitColors.withOpacity(Desk.panel, cell.inMonth ? 1 : 0.45)
    border.width: cell.isToday ? 1.5 : 0
    border.color: Desk.sun

    Column {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        Rectangle {
            height: 22
            width: number.implicitWidth + (day.cell.isToday ? 14 : 0)
            radius: height / 2
            color: day.cell.isToday ? Desk.sun : "transparent"
            DeskText {
                id: number
                objectName: day.cell.isToday ? "calendarToday" : "calendarDayNumber"
                anchors.centerIn: parent
                textStyle: "secondary"
                monospacedDigits: true
                text: day.cell.number
                color: day.cell.isToday ? Desk.bg : (day.cell.inMonth ? Desk.ink2 : Desk.ink3)
            }
        }
        DeskLoader {
            width: parent.width
            active: day.cell.hasChip
            sourceComponent: DeskCalendarChip {
                width: parent ? parent.width : 0
                entry: day.cell.chip
                onOpened: day.action(day.cell.chip.key)
                onRemove: day.remove(day.cell.chip.key)
            }
        }
        DeskText {
            objectName: "calendarMore"
            visible: day.cell.more > 0
            leftPadding: 2
            textStyle: "caption"
            color: Desk.ink3
            text: qsTr("+%1 more").arg(day.cell.more)
        }
    }
}
