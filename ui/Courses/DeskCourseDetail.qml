pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Courses

// The focused course beside the grid: its map still with the riders on it now, name and
// subtitle, four key figures, the profile, the climbs, the ERG note or the own course's remove
// control, and the data credits.
Rectangle {
    id: pane
    required property var courses
    required property var logic
    readonly property var course: logic.focused
    readonly property bool own: course.own === true
    readonly property var riding: (courses.revision, courses.ridersOn(course.id))
    readonly property var fastest: (courses.revision, courses.fastestLap(course.id))
    readonly property var climbs: (courses.revision, courses.climbRows(course.id || ""))

    objectName: "courseDetail"
    radius: 16
    color: Desk.panel
    clip: true
    implicitHeight: still.height + 18 + facts.implicitHeight + 24

    DeskCourseStill {
        id: still
        objectName: "detailStill"
        width: parent.width
        height: 220
        // The pane's own corners above (its clip cuts only the rectangle).
        corner: pane.radius
        topCornersOnly: true
        courses: pane.courses
        routeID: pane.course.id || ""
        dark: Appearance.dark
        map: true
        routeBox: Qt.rect(0.1, 0.1, 0.8, 0.8)
    }
    DeskRidingNow {
        objectName: "detailRidingNow"
        count: pane.own ? undefined : pane.riding
        chip: true
        large: true
    }

    Column {
        id: facts
        x: 24
        y: still.height + 18
        width: parent.width - 48
        spacing: 20

        Column {
            width: parent.width
            spacing: 2
            DeskTitle {
                objectName: "detailName"
                width: parent.width
                size: 48
                caps: true
                color: Desk.ink
                text: pane.course.name || ""
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 48 * 0.6
                maximumLineCount: 1
            }
            Text {
                objectName: "detailSubtitle"
                visible: !pane.own && text !== ""
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: pane.course.subtitle || ""
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 18)
                color: Desk.ink2
            }
        }
        Row {
            id: stats
            spacing: 16
            // The figures shrink together, down to 0.7 of their size, when at full size the row
            // would run past the pane (a rider's own long course with its large figures).
            readonly property real naturalWidth: {
                let total = spacing * Math.max(0, statList.count - 1)
                for (let i = 0; i < statList.count; ++i) {
                    const item = statList.itemAt(i)
                    if (item)
                        total += item.naturalWidth
                }
                return total
            }
            readonly property real fit: Math.max(0.7, Math.min(1, facts.width / Math.max(1, naturalWidth)))
            Repeater {
                id: statList
                model: [
                    {value: pane.course.lengthText || "",
                     label: pane.course.loop ? "Lap" : "One way", dim: false, name: "length"},
                    {value: Math.round(pane.course.gainMeters) + " m", label: "Climbing", dim: false, name: "climbing"},
                    {value: pane.course.steepest + " %", label: "Steepest", dim: false, name: "steepest"},
                    pane.logic.lapsText !== ""
                        ? {value: pane.logic.lapsText, label: "Laps", dim: false, name: "laps"}
                        : {value: pane.fastest !== undefined ? pane.logic.fastestText(pane.fastest) : "--:--",
                           label: pane.course.loop ? "Your fastest lap" : "Your fastest", dim: pane.fastest === undefined, name: "fastest"}
                ]
                delegate: Column {
                    id: stat
                    required property var modelData
                    objectName: "stat_" + stat.modelData.name
                    spacing: 2
                    readonly property real naturalWidth: Math.max(natural.implicitWidth, 60, statLabel.implicitWidth)
                    Item {
                        width: Math.max(number.implicitWidth, 60)
                        height: 38
                        // The figure at its full size, never drawn: what it would take.
                        RideNumeral {
                            id: natural
                            visible: false
                            text: stat.modelData.value
                            size: 30
                            weight: Font.Bold
                        }
                        RideNumeral {
                            id: number
                            objectName: "statValue"
                            anchors.bottom: parent.bottom
                            text: stat.modelData.value
                            size: 30 * stats.fit
                            weight: Font.Bold
                            color: stat.modelData.dim ? Desk.ink2 : Desk.ink
                        }
                    }
                    Text {
                        id: statLabel
                        objectName: "statLabel"
                        textFormat: Text.PlainText
                        text: stat.modelData.label.toUpperCase()
                        font.family: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13).family
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.6
                        color: Desk.ink2
                    }
                }
            }
        }
        RouteOverviewProfileView {
            objectName: "detailProfile"
            width: parent.width
            height: 110
            courses: pane.courses
            routeID: pane.course.id || ""
            climbs: true
            dark: Appearance.dark
        }
        DeskCourseStepClimbs {
            visible: pane.climbs.length > 0
            width: parent.width
            courses: pane.courses
            routeID: pane.course.id || ""
        }
        DeskRemoveCourse {
            visible: pane.own
            courseName: pane.course.name || ""
            onRemove: pane.logic.removeFocused()
        }
        Text {
            objectName: "ergNote"
            visible: !pane.own && !pane.logic.isFreeRide
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: "In ERG your power stays the target; the hills change your speed."
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 17)
            color: Desk.ink2
        }
        Column {
            objectName: "credits"
            visible: (pane.course.credits || []).length > 0
            width: parent.width
            spacing: 8
            Rectangle { width: parent.width; height: 1; color: Desk.line }
            Text {
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: (pane.course.credits || []).join(" \u00B7 ")
                font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
                color: Desk.ink2
            }
        }
    }
}
