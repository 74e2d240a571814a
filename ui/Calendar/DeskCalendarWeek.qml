import QtQuick
import Tarvik.Design
import Tarvik.Calendar

// The summary at the end of a week row: the week's number, TSS done against planned with a bar,
// and the time ridden; a week not begun shows its plan.
Item {
    id: week

    // {title, tss, planned, caption, progress (-1 without), duration}
    required property calendarWeekSummary summary

    objectName: "calendarWeek"
    implicitWidth: 150
    Accessible.role: Accessible.StaticText
    Accessible.name: week.summary.title + ", " + week.summary.tss + week.summary.planned + ", " + week.summary.caption
                     + ", " + week.summary.duration

    Rectangle { width: 1; height: parent.height; color: Desk.line }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        DeskText { objectName: "calendarWeekTitle"; textStyle: "eyebrow"; text: week.summary.title; color: Desk.ink3 }
        Row {
            Text {
                id: tss
                objectName: "calendarWeekTSS"
                text: week.summary.tss
                textFormat: Text.PlainText
                color: Desk.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 24)
            }
            RideNumeral {
                objectName: "calendarWeekPlanned"
                visible: week.summary.planned !== ""
                // A row has no baseline of its own: sit on the big number's baseline.
                y: tss.baselineOffset - 14 * 0.8
                text: week.summary.planned
                size: 14
                weight: Font.DemiBold
                color: Desk.ink3
            }
        }
        DeskText { objectName: "calendarWeekCaption"; textStyle: "caption"; text: week.summary.caption; color: Desk.ink3 }
        Rectangle {
            objectName: "calendarWeekBar"
            visible: week.summary.progress >= 0
            width: parent.width
            height: 5
            radius: 2.5
            color: Desk.wash
            Rectangle {
                width: parent.width * Math.max(0, week.summary.progress)
                height: parent.height
                radius: 2.5
                color: Desk.sun
            }
        }
        DeskText { objectName: "calendarWeekDuration"; textStyle: "caption"; text: week.summary.duration; color: Desk.ink3 }
    }
}
