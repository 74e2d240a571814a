import QtQuick
import Tarvik.Design
import Tarvik.Clubs

// One coming club ride in a list: day and time, title, kind and course line, whether the rider
// is going, and the way into the ride when there is one now ("Join the pen", ...).
Rectangle {
    id: row

    // {id, title, kind, tone, when, details, isGoing, join}.
    required property clubEventLine modelData
    signal joined(string eventID)

    objectName: "clubEvent." + row.modelData.id
    height: 64
    radius: 10
    color: Desk.panel

    Row {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 28
        spacing: 14
        DeskText {
            anchors.verticalCenter: parent.verticalCenter
            width: 110
            textStyle: "label"
            color: Desk.sun
            elide: Text.ElideRight
            text: row.modelData.when
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 110 - 14 - going.width - 14 - (join.visible ? join.width + 14 : 0)
            spacing: 2
            DeskText {
                objectName: "clubEventTitle"
                width: parent.width
                textStyle: "label"
                color: Desk.ink
                elide: Text.ElideRight
                text: row.modelData.title
            }
            Row {
                spacing: 0
                DeskText { textStyle: "secondary"; color: Desk.tone(row.modelData.tone); text: row.modelData.kind }
                DeskText {
                    textStyle: "secondary"
                    color: Desk.ink2
                    elide: Text.ElideRight
                    text: row.modelData.details !== "" ? " · " + row.modelData.details : ""
                }
            }
        }
        DeskBadge {
            id: going
            anchors.verticalCenter: parent.verticalCenter
            visible: row.modelData.isGoing
            width: visible ? implicitWidth : 0
            text: qsTr("Going")
            tint: Desk.ok
        }
        DeskButton {
            id: join
            objectName: "clubEventJoin"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.modelData.join !== ""
            title: row.modelData.join
            icon: "play"
            kind: "primary"
            size: 34
            onAction: row.joined(row.modelData.id)
        }
    }
}
