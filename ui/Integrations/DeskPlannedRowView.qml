import QtQuick
import Tarvik.Design
import Tarvik.Integrations

// One planned workout of a connected service: a date tile, the name with its length, the
// training stress under it and, on today's row of a list that marks it, a "Today" badge. The
// texts come ready-made from the page model's planned rows.
Item {
    id: view

    required property plannedWorkoutRow row
    property bool showsToday: false

    readonly property bool todayShown: showsToday && row.isToday

    implicitHeight: 40 + 10
    implicitWidth: 320
    Accessible.role: Accessible.StaticText
    Accessible.name: {
        let text = ""
        for (const part of [view.row.weekday, view.row.day, view.row.name, view.row.duration, view.row.tss,
                            view.todayShown ? qsTr("Today") : ""]) {
            if (part !== "")
                text += (text === "" ? "" : ", ") + part
        }
        return text
    }

    Rectangle {
        id: tile
        objectName: "plannedDateTile"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 10
        color: Desk.wash

        Column {
            anchors.centerIn: parent
            spacing: 0
            DeskText {
                objectName: "plannedWeekday"
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: "caption"
                color: Desk.ink3
                text: view.row.weekday
            }
            Text {
                objectName: "plannedDay"
                anchors.horizontalCenter: parent.horizontalCenter
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 16)
                color: Desk.ink
                textFormat: Text.PlainText
                text: view.row.day
            }
        }
    }

    Column {
        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: badge.visible ? badge.left : parent.right
        anchors.rightMargin: badge.visible ? 8 : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Row {
            width: parent.width
            clip: true
            DeskText {
                id: name
                objectName: "plannedName"
                textStyle: "body"
                color: Desk.ink
                elide: Text.ElideRight
                maximumLineCount: 1
                width: Math.min(implicitWidth, parent.width - lengthText.implicitWidth)
                text: view.row.name
            }
            DeskText {
                id: lengthText
                objectName: "plannedDuration"
                visible: view.row.duration !== ""
                textStyle: "body"
                color: Desk.ink3
                text: visible ? "  \u2022  " + view.row.duration : ""
            }
        }
        DeskText {
            objectName: "plannedTSS"
            visible: view.row.tss !== ""
            textStyle: "secondary"
            color: Desk.ink2
            monospacedDigits: true
            text: view.row.tss !== undefined ? view.row.tss : ""
        }
    }

    DeskBadge {
        id: badge
        objectName: "plannedToday"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: view.todayShown
        text: qsTr("Today")
        tint: Desk.sun
    }
}
