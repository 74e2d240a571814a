pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// A zone as a pill with its short name, coloured by the zone: "Z3", or "—" on gray.
Rectangle {
    id: chip

    // Palette slot of the zone (index modulo seven) and its text; no slot: gray with "—".
    property var slot: undefined
    property string text: "—"
    property real size: 13

    implicitWidth: label.implicitWidth + 2 * Math.round(size * 0.5)
    implicitHeight: Math.round(size * 1.6)
    radius: Math.round(size * 0.45)
    color: DarkDesk.zone(slot)

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), chip.size)
        color: "white"
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: slot === undefined || slot === null ? "" : qsTr("Zone %1").arg(chip.text.substring(1))
}
