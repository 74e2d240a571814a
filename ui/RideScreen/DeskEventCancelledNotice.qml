pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The notice of an event its host cancelled while the rider rode it; the ride goes on.
Item {
    id: notice

    property string title: ""

    objectName: "eventCancelled"
    width: column.implicitWidth + 48
    height: column.implicitHeight + 28
    Accessible.role: Accessible.AlertMessage
    Accessible.name: cancelledTitle.text + ". " + note.text

    DeskPenCard { anchors.fill: parent; radius: 20 }
    Column {
        id: column
        anchors.centerIn: parent
        spacing: 4
        DeskTitle {
            id: cancelledTitle
            objectName: "eventCancelledTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 22
            color: "white"
            maximumLineCount: 1
            text: qsTr("The host cancelled ") + notice.title
        }
        Text {
            id: note
            objectName: "eventCancelledNote"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Your ride goes on.")
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
            color: Qt.rgba(1, 1, 1, 0.8)
            textFormat: Text.PlainText
        }
    }
}
