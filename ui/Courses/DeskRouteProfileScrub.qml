pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Courses

// A course's elevation bands that the rider scrubs with the pointer: while it hovers, a line at
// the distance it points at, a dot on the profile in the colour of the grade there, and a tooltip
// with the distance, the elevation and the grade. Leaving the profile removes them.
Item {
    id: scrub

    required property var courses
    required property string routeID
    readonly property alias logic: logic

    Accessible.ignored: true

    DeskRouteProfileScrubLogic {
        id: logic
        courses: scrub.courses
        routeID: scrub.routeID
        width: scrub.width
        height: scrub.height
    }
    DeskCourseBands {
        anchors.fill: parent
        courses: scrub.courses
        routeID: scrub.routeID
    }
    Item {
        id: marker
        objectName: "profileScrubMarker"
        anchors.fill: parent
        visible: logic.shown
        Rectangle {
            objectName: "profileScrubLine"
            x: logic.markerX
            width: 1
            height: parent.height
            color: Desk.ink
            opacity: 0.5
        }
        Rectangle {
            objectName: "profileScrubDot"
            x: logic.markerX - 5
            y: logic.dotY - 5
            width: 10
            height: 10
            radius: 5
            color: "white"
            border.width: 2.5
            border.color: logic.gradeColor
        }
        DeskShadow {
            objectName: "profileScrubShadow"
            anchors.fill: tip
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, 0.2)
            radius: 6
            offsetY: 2
            cornerRadius: 8
        }
        Rectangle {
            id: tip
            objectName: "profileScrubTooltip"
            x: logic.tooltipX(logic.markerX, width, scrub.width)
            y: -6
            width: lines.implicitWidth + 18
            height: lines.implicitHeight + 12
            radius: 8
            color: Desk.panel2
            border.width: 1
            border.color: Desk.line2
            Column {
                id: lines
                x: 9; y: 6
                spacing: 1
                DeskText {
                    objectName: "profileScrubDistance"
                    textStyle: "caption"
                    color: Desk.ink3
                    text: logic.where
                }
                Row {
                    spacing: 5
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7; height: 7; radius: 3.5
                        color: logic.gradeColor
                    }
                    DeskText {
                        objectName: "profileScrubPoint"
                        textStyle: "label"
                        monospacedDigits: true
                        color: Desk.ink
                        text: logic.what
                    }
                }
            }
        }
    }
    HoverHandler {
        id: pointer
        onPointChanged: if (hovered) logic.point(point.position.x)
        onHoveredChanged: if (!hovered) logic.leave()
    }
}
