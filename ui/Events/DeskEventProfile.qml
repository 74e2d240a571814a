pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Courses

// A panel with an event's course profile under a little headroom; without the course, the
// plain panel.
Rectangle {
    id: panel

    // The shell's courses and the event's route id.
    property DeskCourses courses: null
    property string routeID: ""
    property real corner: 8

    radius: corner
    color: Desk.panel2
    Accessible.ignored: true

    RouteOverviewProfileView {
        objectName: "eventProfileDrawing"
        anchors.fill: parent
        anchors.topMargin: 6
        visible: panel.courses !== null
        courses: panel.courses
        routeID: panel.routeID
        corner: panel.corner
    }
}
