import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The rider's name tag beside the warm-up avatar, with the country code when there is one.
Rectangle {
    id: tag

    property string name
    property string country: ""

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    width: implicitWidth
    height: implicitHeight
    radius: 14
    color: Qt.rgba(0, 0, 0, 0.55)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Text {
            visible: tag.country !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: tag.country
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.7)
            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 11)
        }
        Text {
            objectName: "riderTagName"
            anchors.verticalCenter: parent.verticalCenter
            text: tag.name
            textFormat: Text.PlainText
            color: "white"
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 14)
        }
    }
}
