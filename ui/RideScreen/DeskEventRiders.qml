pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The riders of an event ride: the display's nearby riders card over the rows the event layer
// hands it, on a dark card. Nothing shows without rows.
Item {
    id: riders

    // DeskNearbyRidersModel over the event layer's rows.
    property DeskNearbyRidersModel model

    objectName: "eventRiders"
    width: 300
    readonly property bool hasRows: !!model && model.rows.length > 0
    height: hasRows ? list.height : 0
    visible: hasRows

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    DesktopNearbyRiders {
        id: list
        width: parent.width
        model: riders.model
    }
}
