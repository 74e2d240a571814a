import QtQuick
import Tarvik.Design
import Tarvik.Courses

// A fact chip of a course card: an optional icon and a text in a dark capsule.
Rectangle {
    id: chip
    property string icon: ""
    property string text: ""
    property color textColor: "white"

    implicitWidth: row.implicitWidth + 24
    height: 32
    radius: 16
    color: Qt.rgba(0, 0, 0, 0.45)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.18)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon { visible: chip.icon !== ""; anchors.verticalCenter: parent.verticalCenter; name: chip.icon; size: 16; color: chip.textColor }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: chip.text
            font: VelmoraFont.tabular(VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 16))
            color: chip.textColor
        }
    }
}
