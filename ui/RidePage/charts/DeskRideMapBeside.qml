pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// Puts the ride's track map beside a chart, taking a third of the width (less the 16 pt gap),
// as tall as the chart; a ride without a usable track (or `shown` false) keeps the chart alone
// at the full width.
Item {
    id: beside

    required property RidePageHost host
    property bool selects: false
    property bool pinned: false
    property bool shown: true
    default property alias content: slot.data

    readonly property bool mapped: shown && DeskRideWidgets.hasTrack(host)
    readonly property rideSplit widths: DeskRideWidgets.split(width)

    implicitHeight: slot.childrenRect.height

    Item {
        id: slot
        width: beside.mapped ? beside.widths.content : beside.width
        height: beside.height
    }
    DeskLoader {
        active: beside.mapped
        x: beside.widths.content + 16
        width: beside.widths.map
        height: beside.height
        sourceComponent: DeskRideTrackMap {
            host: beside.host
            selects: beside.selects
            interactive: !beside.pinned
        }
    }
}
