import QtQuick
import Tarvik.Design

// A small pill over a course picture: an optional glyph and a caption in `color` on `fill`,
// 22 pt tall. Used for every chip of the event cards, the hero and the event sheet.
Item {
    id: chip

    property string title
    property color color: Desk.ink
    property color fill: Desk.dayCard
    // A VelmoraIcon raw value, or empty for none.
    property string icon: ""

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 22
    height: 22

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: chip.fill
    }
    Row {
        id: row
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.icon !== ""
            name: chip.icon
            size: 11
            color: chip.color
        }
        DeskText {
            objectName: "mapChipTitle"
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "caption"
            color: chip.color
            text: chip.title
        }
    }
}
