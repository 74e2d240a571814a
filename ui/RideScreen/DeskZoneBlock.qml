pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// A fixed-width coloured tile with a zone's short name, leading rows of zone lists.
Rectangle {
    id: block

    property var slot: undefined
    property string text: "—"
    property bool large: false

    radius: 7
    color: DarkDesk.zone(slot)
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: block.text
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), block.large ? 15 : 13)
        color: "white"
    }
}
