pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// A thin band of all zones of a set, the current one lit.
Row {
    id: strip

    property int count: 0
    property var current: undefined

    spacing: 2
    Accessible.ignored: true

    Repeater {
        model: strip.count
        Rectangle {
            required property int index
            objectName: "zoneSegment"
            width: strip.count > 0 ? (strip.width - strip.spacing * (strip.count - 1)) / strip.count : 0
            height: strip.height
            color: DarkDesk.zone(index)
            opacity: strip.current === index ? 1 : 0.3
            Behavior on opacity { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        }
    }
}
