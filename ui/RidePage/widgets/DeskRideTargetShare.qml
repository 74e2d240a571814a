pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// A share of a target: a dot and the whole percentage, green within 5 % of the target and
// orange otherwise (the colour follows the unrounded share).
Row {
    id: share

    property real fraction: 1
    property real size: 12

    spacing: 5

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 6; height: 6; radius: 3
        color: DeskRideInk.share(share.fraction)
    }
    RideNumeral {
        objectName: "ride.targetShare"
        anchors.verticalCenter: parent.verticalCenter
        text: Math.round(share.fraction * 100) + "%"
        size: share.size
        weight: Font.DemiBold
        color: DeskRideInk.share(share.fraction)
    }
}
