import QtQuick
import Tarvik.Design

// A power-zone badge: the text in white mono bold 11 on `color`, never compressed.
Item {
    id: badge

    property string text
    property color color: VelmoraPalette.brand

    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: badge.color
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: badge.text
        textFormat: Text.PlainText
        font: VelmoraFont.face("GeistMono-Bold", 11)
        color: "white"
    }
}
