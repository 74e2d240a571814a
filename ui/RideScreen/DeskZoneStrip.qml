pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// A thin band of all zones of a set, the current one lit.
Row {
    id: strip

    // One opacity a zone, the lit one whole (the card's `zoneOpacities`).
    property list<real> opacities

    spacing: 2
    Accessible.ignored: true

    Repeater {
        model: strip.opacities
        Rectangle {
            required property int index
            required property real modelData
            readonly property int count: strip.opacities.length
            objectName: "zoneSegment"
            width: (strip.width - strip.spacing * (count - 1)) / count
            height: strip.height
            color: DarkDesk.zone(index)
            opacity: modelData
            Behavior on opacity { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        }
    }
}
