import QtQuick
import Tarvik.Design
import Tarvik.Shell

// One coming club ride in a list: day and time, title, kind and course line, and whether the
// rider is going.
Rectangle {
    id: row

    // {id, title, kind, tone, when, details, isGoing}.
    required property var modelData

    objectName: "clubEvent." + modelData.id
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
            width: parent.width - 110 - 14 - going.width - 14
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
    }
}
