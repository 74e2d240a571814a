import QtQuick
import Tarvik.Design

// An 8-point dot that sends out an expanding ring every 1.6 s while motion is allowed.
Item {
    id: dot
    property color color: Desk.sun
    implicitWidth: 8
    implicitHeight: 8
    Accessible.ignored: true

    Rectangle {
        objectName: "pingRing"
        visible: TarvikMotion.animates
        anchors.centerIn: parent
        width: 8
        height: 8
        radius: 4
        color: "transparent"
        border.width: 1.5
        border.color: dot.color
        ParallelAnimation {
            running: TarvikMotion.animates && dot.visible
            loops: Animation.Infinite
            NumberAnimation { target: ringScale; property: "s"; from: 0.6; to: 2.4; duration: 1600; easing.type: Easing.OutQuad }
            NumberAnimation { target: ringScale; property: "o"; from: 0.8; to: 0; duration: 1600; easing.type: Easing.OutQuad }
        }
        QtObject { id: ringScale; property real s: 0.6; property real o: 0 }
        scale: ringScale.s
        opacity: ringScale.o
    }
    Rectangle {
        anchors.fill: parent
        radius: 4
        color: dot.color
    }
}
