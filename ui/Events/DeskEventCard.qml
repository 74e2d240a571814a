pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Courses
import Tarvik.Design
import Tarvik.Events

// One event on the events page's shelves, as a poster: the course picture with the kind,
// audience, special and live chips over it, then the date and length, the title, the course
// line, why it is suggested, and the host with the sign-up button. A click anywhere else opens
// the event.
Item {
    id: card

    // A card of DesktopEventsLogic.shelves.
    required property eventCard modelData
    // The shell's courses, for the picture, the strip and the course line (none: a plain panel).
    property DeskCourses courses: null
    // The rider's FTP, for the workout strip's zones.
    property int ftp: 250
    // The course of the event, once the courses know it.
    readonly property var course: {
        if (!courses)
            return null
        const found = (courses.revision, courses.course(card.modelData.routeID))
        return found && found.id ? found : null
    }
    signal opened(string eventID)
    signal signUpPressed(string eventID)

    objectName: "eventCard." + card.modelData.id
    width: 280
    height: face.height

    DeskShadow {
        anchors.fill: face
        anchors.margins: -spread
        color: Desk.dayShade
        radius: 11
        offsetY: 8
        cornerRadius: 16
    }
    // The poster's press: under the face, whose clip would hide the ring, and which takes no
    // click itself.
    DeskPressable {
        objectName: "eventOpen"
        anchors.fill: face
        radius: 16
        cursorShape: Qt.PointingHandCursor
        text: {
            // What it shows, in order, leaving out what it leaves empty.
            let parts = []
            for (const part of [card.modelData.eyebrow, card.modelData.title, card.modelData.reason, card.modelData.host])
                if (part)
                    parts.push(part)
            return parts.join(", ")
        }
        onClicked: card.opened(card.modelData.id)
    }
    Rectangle {
        id: face
        width: parent.width
        height: picture.height + text.implicitHeight + 24
        radius: 16
        color: Desk.dayCard
        border.color: Desk.line
        border.width: 1
        clip: true

        DeskTopBand {
            id: picture
            width: parent.width
            height: 155
            color: Desk.panel2
            radius: face.radius
            DeskCourseStill {
                objectName: "eventPoster"
                anchors.fill: parent
                corner: picture.radius
                topCornersOnly: true
                visible: card.course !== null
                courses: card.courses
                routeID: card.modelData.routeID
                dark: Appearance.dark
                map: true
                routeBox: Qt.rect(0.1, 0.26, 0.8, 0.5)
            }
            Row {
                x: 10; y: 10
                width: parent.width - 20 - (liveChip.visible ? liveChip.width + 4 : 0)
                clip: true
                spacing: 6
                DeskMapChip {
                    objectName: "eventKind"
                    title: card.modelData.kind
                    color: Desk.tone(card.modelData.tone)
                }
                DeskMapChip {
                    objectName: "eventAudience"
                    visible: card.modelData.audience !== ""
                    title: card.modelData.audience
                    icon: "lock"
                }
                DeskMapChip {
                    objectName: "eventSpecial"
                    visible: card.modelData.special
                    title: qsTr("Special")
                    color: Desk.onSpecial
                    fill: Desk.special
                }
            }
            DeskMapChip {
                id: liveChip
                objectName: "eventLive"
                anchors.right: parent.right
                anchors.rightMargin: 10
                y: 10
                visible: card.modelData.live !== ""
                title: card.modelData.live
                color: card.modelData.liveTone === "live" ? "white" : card.modelData.liveTone === "pen" ? Desk.sun : Desk.ink
                fill: card.modelData.liveTone === "live" ? Desk.tone("danger") : Desk.dayCard
            }
            // The strip along the bottom: the workout's steps, else the course's grade bands.
            Item {
                objectName: "eventChart"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 34
                DeskEventWorkoutProfile {
                    id: workoutStrip
                    objectName: "eventChartWorkout"
                    anchors.fill: parent
                    visible: valid
                    zwo: card.modelData.zwo
                    ftp: card.ftp
                    zoneColors: Desk.dayZones
                    freeColor: Desk.line2
                }
                DeskCourseBands {
                    objectName: "eventChartBands"
                    anchors.fill: parent
                    visible: !workoutStrip.valid && card.course !== null
                    courses: card.courses
                    routeID: card.modelData.routeID
                }
            }
        }

        Column {
            id: text
            x: 12
            y: picture.height + 12
            width: parent.width - 24
            spacing: 5
            DeskTitle {
                objectName: "eventWhen"
                width: parent.width
                size: 14
                color: Desk.sun
                elide: Text.ElideRight
                text: card.modelData.eyebrow
            }
            DeskTitle {
                objectName: "eventTitle"
                width: parent.width
                size: 23
                color: Desk.ink
                elide: Text.ElideRight
                text: card.modelData.title
                // The whole title where the card cuts it.
                DeskHoverTip { delay: 700; text: card.modelData.title }
            }
            // The course: its name, length (a loop or from A to B) and climbing.
            Row {
                objectName: "eventCourse"
                visible: card.course !== null
                height: 18
                spacing: 10
                DeskText {
                    objectName: "eventCourseName"
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: card.course ? card.course.name : ""
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Icon { anchors.verticalCenter: parent.verticalCenter; name: card.course && card.course.loop ? "retry" : "map"; size: 12; color: Desk.ink2 }
                    DeskText {
                        objectName: "eventCourseLength"
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "secondary"
                        color: Desk.ink2
                        text: card.course ? card.course.shortLength : ""
                    }
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Icon { anchors.verticalCenter: parent.verticalCenter; name: "mountain"; size: 12; color: Desk.ink2 }
                    DeskText {
                        objectName: "eventCourseClimb"
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "secondary"
                        color: Desk.ink2
                        text: card.course ? Math.round(card.course.gainMeters) + " m" : ""
                    }
                }
            }
            Row {
                spacing: 5
                // A blank line without a reason, so the cards of a shelf line up.
                opacity: card.modelData.reason !== "" ? 1 : 0
                Accessible.ignored: card.modelData.reason === ""
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.modelData.reasonIcon !== "" ? card.modelData.reasonIcon : "riders"
                    size: 12
                    color: Desk.sun
                }
                DeskText {
                    objectName: "eventReason"
                    textStyle: "link"
                    color: Desk.sun
                    text: card.modelData.reason !== "" ? card.modelData.reason : " "
                }
            }
            Item {
                width: parent.width
                height: 36
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    width: parent.width - signUp.width - 6
                    DeskEventHostBadge {
                        objectName: "eventHostBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 20
                        badge: card.modelData.hostBadge
                    }
                    DeskText {
                        objectName: "eventHost"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 28
                        textStyle: "secondary"
                        color: Desk.ink2
                        elide: Text.ElideRight
                        text: card.modelData.host
                    }
                }
                DeskSignUpButton {
                    id: signUp
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    size: 28
                    eventID: card.modelData.id
                    row: card.modelData.action
                    onPressedFor: (eventID) => card.signUpPressed(eventID)
                }
            }
        }
    }
}
