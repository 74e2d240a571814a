import QtQuick
import Tarvik.Courses
import Tarvik.Design

// A course's elevation profile with its climbs, and a marker that follows the pointer with the
// distance it points at. `hover` is the starting position of the marker (a fraction of the
// course), or negative for none.
Item {
    id: scrub

    property var courses: null
    property string routeID: ""
    property real lengthMeters: 0
    property real hover: -1

    Accessible.ignored: true

    RouteOverviewProfileView {
        anchors.fill: parent
        courses: scrub.courses
        routeID: scrub.routeID
        climbs: true
    }
    HoverHandler {
        id: pointer
        onPointChanged: if (hovered) scrub.hover = Math.max(0, Math.min(1, point.position.x / Math.max(1, scrub.width)))
    }
    Rectangle {
        objectName: "profileScrubMarker"
        visible: scrub.hover >= 0
        x: scrub.hover * (scrub.width - 1)
        width: 1
        height: parent.height
        color: Desk.ink
        opacity: 0.6
    }
    Rectangle {
        visible: scrub.hover >= 0 && scrub.lengthMeters > 0
        x: Math.min(scrub.width - width, Math.max(0, scrub.hover * scrub.width - width / 2))
        y: 2
        width: scrubText.implicitWidth + 10
        height: 18
        radius: 5
        color: Desk.dayCard
        border.color: Desk.line2
        DeskText {
            id: scrubText
            objectName: "profileScrubDistance"
            anchors.centerIn: parent
            textStyle: "caption"
            color: Desk.ink
            text: (scrub.hover * scrub.lengthMeters / 1000).toFixed(1) + " km"
        }
    }
}
