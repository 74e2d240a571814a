pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Overlay

// The miniature workout with, when asked, the time ridden at the left and the time left at the right.
Column {
    id: profile
    objectName: "overlayProfile"

    property var snapshot
    property rideOverlayFace face
    property real drawingHeight: 30
    property bool showsTimes: false

    spacing: 4

    RideOverlayProfileItem {
        objectName: "overlayProfileDrawing"
        width: profile.width
        height: profile.drawingHeight
        snapshot: profile.snapshot
        Accessible.ignored: true
    }
    Item {
        visible: profile.showsTimes
        width: profile.width
        height: elapsedTime.implicitHeight
        RideNumeral {
            id: elapsedTime
            objectName: "overlayElapsed"
            text: profile.face.elapsedText || ""
            size: 11
            weight: Font.DemiBold
            color: DarkDesk.ink
            flips: true
            Accessible.name: "elapsed, " + text
        }
        RideNumeral {
            objectName: "overlayLeft"
            anchors.right: parent.right
            visible: !profile.face.openEnded
            text: profile.face.leftText || ""
            size: 11
            weight: Font.DemiBold
            color: DarkDesk.ink
            flips: true
            Accessible.name: "left, " + text
        }
    }
}
