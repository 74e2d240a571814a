pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// One teaser line of a coming-soon card: an icon tile, the title and a line of detail.
Row {
    id: row

    // {icon, title, detail}
    required property var item

    spacing: 12
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 10
        color: KitColors.withOpacity(Desk.sun, 0.12)
        Icon {
            id: known
            anchors.centerIn: parent
            name: row.item.icon
            visible: false
        }
        Icon {
            objectName: "comingSoonIcon"
            anchors.centerIn: parent
            // An icon name the kit does not know shows the flag.
            name: known.known ? row.item.icon : "flag"
            size: 16
            width: 16
            height: 16
            color: Desk.sun
        }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        // The card says both.
        DeskText { Accessible.ignored: true; textStyle: "label"; color: Desk.ink; text: row.item.title }
        DeskText { Accessible.ignored: true; textStyle: "secondary"; color: Desk.ink2; text: row.item.detail }
    }
}
