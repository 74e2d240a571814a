pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The steps of a workout ride: a list in the side column, the table when asked for or from 9
// intervals on, else one card per interval.
Item {
    id: widget

    required property RidePageHost host
    required property string widgetID

    readonly property rideStepsContent shown: { if (host) host.revision; return DeskRideStepsWidgets.steps(host, widgetID) }
    readonly property string presentation: shown.presentation || "cards"

    objectName: "ride.steps"
    implicitHeight: loader.item ? loader.item.implicitHeight : 120

    DeskLoader {
        id: loader
        width: widget.width
        sourceComponent: widget.presentation === "list" ? list : widget.presentation === "table" ? table : cards
    }
    Component { id: cards; DeskRideStepCards { host: widget.host; shown: widget.shown } }
    Component { id: list; DeskRideStepsList { host: widget.host; shown: widget.shown } }
    Component { id: table; DeskRideStepsTableView { host: widget.host } }
}
