pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The 2D ride map in place of the 3D world: the follow map filling the stage and the rider
// marker fixed in its centre, pointing up. One element to assistive technology.
Item {
    id: map

    // The course as a Route in a QVariant (the ride stage hands it over from C++).
    required property var route
    required property string routeID
    // The rider's latest position: total distance and the distance into the lap, metres.
    required property real distance
    required property real lapDistance
    property var motion: null
    property string mapStyle: "map"
    property string range: "near"
    property alias frameTime: follow.frameTime
    // The ride stage draws the map in the world look's appearance.
    property bool dark: Appearance.dark

    objectName: "ride.map2D"
    Accessible.role: Accessible.Graphic
    Accessible.name: DeskRideMap.label(routeID, lapDistance)
    Accessible.ignored: false

    DeskFollowMapView {
        id: follow
        objectName: "followMap"
        anchors.fill: parent
        visible: hasMap
        route: map.route
        distance: map.distance
        motion: map.motion
        mapStyle: map.mapStyle
        range: map.range
        dark: map.dark
    }

    DeskFollowMapRider {
        objectName: "followMapRider"
        anchors.centerIn: parent
        width: 60
        height: 60
        color: Desk.sun
        Accessible.ignored: true
    }
}
