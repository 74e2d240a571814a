pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The map of the ridden track, drawn on our own dark ground; the full-size map pans, zooms and
// follows the selection, the pinned one does neither.
DeskRideTrackPlot {
    objectName: "ride.trackMap"
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Map of the ride")
}
