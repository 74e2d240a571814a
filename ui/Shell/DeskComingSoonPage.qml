import QtQuick
import Tarvik.Design

// The page of a section whose own page is not built yet.
Item {
    id: page

    required property string section

    objectName: "comingSoon" + section

    Column {
        anchors.centerIn: parent
        spacing: 8
        DeskText {
            objectName: "comingSoonTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            textStyle: "title"
            color: Desk.ink
            text: page.section
        }
        DeskText {
            objectName: "comingSoonText"
            anchors.horizontalCenter: parent.horizontalCenter
            textStyle: "secondary"
            color: Desk.ink2
            text: "Coming soon"
        }
    }
}
