pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The ridden-event card among the extras under a ride page's grid, on its panel; nothing when
// the ride belonged to no event.
Rectangle {
    id: extra

    // The page host of the ride (RidePageHost).
    required property RidePageHost host

    readonly property rideEventCard event: DeskRideSummaryWidgets.eventCard(host && host.loaded && host.hasRiddenEvent ? host : null)

    visible: event.id !== ""
    width: parent ? parent.width : 600
    height: visible ? loader.height : 0
    radius: 16
    color: Desk.panel

    DeskLoader {
        id: loader
        active: extra.visible
        width: extra.width
        sourceComponent: DeskRideEventCard { event: extra.event; width: loader.width }
    }
}
