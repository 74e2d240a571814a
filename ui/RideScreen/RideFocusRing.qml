pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// Where the keyboard focus stands on the ride display: a sun-coloured ring just outside its item.
Rectangle {
    id: ring

    // The item whose keyboard focus it shows.
    property Item target: parent
    // How far the ring stands outside its item (negative: inside).
    property real outsetX: 3
    property real outsetY: 3

    objectName: "rideFocusRing"
    anchors.fill: parent
    anchors.leftMargin: -outsetX
    anchors.rightMargin: -outsetX
    anchors.topMargin: -outsetY
    anchors.bottomMargin: -outsetY
    radius: 8
    visible: !!target && target.activeFocus
    color: "transparent"
    border.width: 2
    border.color: DarkDesk.sun
    z: 10
}
