pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The surface of the start pen's banner and cards: black at 35 % over the kit's glass, in the
// shape of the card, in the dark look whatever the app's appearance (it lies over the world).
Item {
    property real radius: 20

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    DeskGlass {
        objectName: "penCardGlass"
        anchors.fill: parent
        radius: parent.radius
        dark: true
    }
}
