pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Tarvik.Courses
import Tarvik.Design
import Tarvik.Events
import Tarvik.Clubs

// The overview tab of a club: a lead card (the next club ride, or what to do when nothing is
// planned), the further coming rides and the recent ones; beside them the club's description
// and its members.
Row {
    id: page

    // The page's DesktopClubsLogic.
    required property DesktopClubsLogic clubs
    readonly property clubOverviewCard info: clubs.overview
    // The shell's courses, for the next ride's profile and the featured rides' panels.
    readonly property DeskCourses courses: clubs.home && clubs.home.shell ? clubs.home.shell.courses : null
    // Whether the courses know `routeID` (read again as they load).
    function knows(routeID) {
        if (!courses || !routeID)
            return false
        const found = (courses.revision, courses.course(routeID))
        return !!(found && found.id)
    }

    objectName: "clubOverview"
    spacing: 24

    // The dashed edge of an empty-state card (dash 6 on, 5 off at width 1.5).
    component Dashed: Shape {
        id: dashed
        anchors.fill: parent
        ShapePath {
            strokeColor: Desk.line2
            strokeWidth: 1.5
            strokeStyle: ShapePath.DashLine
            dashPattern: [4, 3.33]
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            startX: 16; startY: 0.75
            PathLine { x: dashed.width - 16; y: 0.75 }
            PathArc { x: dashed.width - 0.75; y: 16; radiusX: 15.25; radiusY: 15.25 }
            PathLine { x: dashed.width - 0.75; y: dashed.height - 16 }
            PathArc { x: dashed.width - 16; y: dashed.height - 0.75; radiusX: 15.25; radiusY: 15.25 }
            PathLine { x: 16; y: dashed.height - 0.75 }
            PathArc { x: 0.75; y: dashed.height - 16; radiusX: 15.25; radiusY: 15.25 }
            PathLine { x: 0.75; y: 16 }
            PathArc { x: 16; y: 0.75; radiusX: 15.25; radiusY: 15.25 }
        }
    }
    component EmptyIcon: Rectangle {
        width: 52
        height: 52
        radius: 16
        color: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.14)
        Icon { anchors.centerIn: parent; name: "calendar"; size: 26; color: Desk.sun }
    }
    component SectionHeader: DeskText { textStyle: "title"; color: Desk.ink }

    Column {
        id: main
        width: page.width - 24 - side.width
        spacing: 24

        // The next club ride.
        Rectangle {
            objectName: "clubLead.next"
            visible: page.info.lead === "next"
            width: parent.width
            height: visible ? nextTop.height + (nextProfile.visible ? nextProfile.height : 0) : 0
            radius: 16
            color: Desk.panel
            Rectangle {
                anchors.fill: parent
                radius: 16
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Qt.rgba(Desk.go.r, Desk.go.g, Desk.go.b, 0.26) }
                    GradientStop { position: 1; color: Qt.rgba(Desk.go.r, Desk.go.g, Desk.go.b, 0) }
                }
            }
            Item {
                id: nextTop
                width: parent.width
                height: nextColumn.implicitHeight + 40
            Column {
                id: nextColumn
                x: 22; y: 20
                width: parent.width - 44 - (nextJoin.visible ? nextJoin.width + 16 : 0)
                spacing: 12
                Column {
                    width: parent.width
                    spacing: 4
                    DeskTitle {
                        objectName: "clubNextTitle"
                        width: parent.width
                        size: 34
                        caps: true
                        color: Desk.ink
                        elide: Text.ElideRight
                        text: page.info.next.title
                    }
                    DeskText {
                        width: parent.width
                        textStyle: "secondary"
                        color: Desk.ink2
                        elide: Text.ElideRight
                        text: page.info.next.details
                    }
                }
                Row {
                    spacing: 6
                    DeskBadge { objectName: "clubNextWhen"; text: page.info.next.when; tint: Desk.sun; icon: "clock" }
                    DeskBadge { text: page.info.next.kind; tint: Desk.tone(page.info.next.tone) }
                }
            }
            DeskSignUpButton {
                id: nextJoin
                anchors.right: parent.right
                anchors.rightMargin: 22
                anchors.verticalCenter: parent.verticalCenter
                size: 40
                eventID: page.info.next.id
                row: page.info.next.action
                onPressedFor: (eventID) => page.clubs.signUp(eventID)
            }
            }
            // The course along the card's foot.
            RouteOverviewProfileView {
                id: nextProfile
                objectName: "clubNextProfile"
                y: nextTop.height
                width: parent.width
                height: 36
                opacity: 0.75
                corner: 16
                visible: page.knows(page.info.next.routeID)
                courses: page.courses
                routeID: page.info.next.routeID
            }
        }

        // A member's club with nothing planned.
        Item {
            objectName: "clubLead.nothingPlanned"
            visible: page.info.lead === "nothingPlanned"
            width: parent.width
            height: visible ? nothingColumn.implicitHeight + 60 : 0
            Dashed {}
            Column {
                id: nothingColumn
                y: 30
                x: 24
                width: parent.width - 48
                spacing: 10
                EmptyIcon { anchors.horizontalCenter: parent.horizontalCenter }
                DeskText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: "title"
                    color: Desk.ink
                    text: qsTr("No club rides planned")
                }
                DeskText {
                    objectName: "clubNothingLine"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: page.info.nothingLine
                }
            }
        }

        // An owner's or admin's club that has ridden but has nothing planned.
        Item {
            objectName: "clubLead.lapsed"
            visible: page.info.lead === "lapsed"
            width: parent.width
            height: visible ? Math.max(lapsedText.implicitHeight, repeat.implicitHeight) + 44 : 0
            Dashed {}
            EmptyIcon { id: lapsedIcon; x: 22; anchors.verticalCenter: parent.verticalCenter }
            Column {
                id: lapsedText
                anchors.left: lapsedIcon.right
                anchors.leftMargin: 20
                anchors.right: repeat.left
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                DeskText { textStyle: "title"; color: Desk.ink; text: qsTr("Nothing planned") }
                DeskText {
                    objectName: "clubLapsedLine"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: page.info.lapsedLine
                }
            }
            Column {
                id: repeat
                anchors.right: parent.right
                anchors.rightMargin: 22
                anchors.verticalCenter: parent.verticalCenter
                width: 260
                spacing: 8
                DeskButton {
                    objectName: "clubRepeat"
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: page.info.repeatTitle
                    icon: "repeat"
                    kind: "primary"
                    size: 40
                    onAction: page.clubs.repeatLast()
                }
                DeskText {
                    objectName: "clubRepeatDate"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textStyle: "caption"
                    color: Desk.ink3
                    text: page.info.repeatDate
                }
                DeskButton {
                    objectName: "clubHostElse"
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: qsTr("Host something else")
                    icon: "calendar-plus"
                    kind: "glass"
                    size: 40
                    onAction: page.clubs.hostRide()
                }
            }
        }

        // The first steps of a new club.
        Rectangle {
            objectName: "clubLead.gettingStarted"
            visible: page.info.lead === "gettingStarted"
            width: parent.width
            height: visible ? stepsColumn.implicitHeight : 0
            radius: 16
            color: Desk.panel
            Column {
                id: stepsColumn
                width: parent.width
                Column {
                    x: 18
                    topPadding: 18
                    bottomPadding: 18
                    spacing: 4
                    DeskText { textStyle: "eyebrow"; color: Desk.sun; text: page.info.doneLine }
                    DeskText { textStyle: "title"; color: Desk.ink; text: qsTr("Three steps to your first club ride") }
                }
                Repeater {
                    model: page.info.steps
                    // A step: a line across its top, its marker, title and subtitle, and what it offers.
                    delegate: Item {
                        id: step
                        required property clubStepLine modelData
                        required property int index
                        objectName: "clubStep"
                        width: stepsColumn.width
                        // Inset 14 above and below its tallest part (the host button, 38).
                        height: Math.max(28, stepText.implicitHeight, step.index === 0 ? 0 : 38) + 28
                        Rectangle {
                            objectName: "clubStepLine"
                            width: parent.width
                            height: 1
                            color: Desk.line
                        }
                        Rectangle {
                            id: mark
                            objectName: "clubStepMark"
                            x: 18
                            width: 28
                            height: 28
                            radius: 14
                            anchors.verticalCenter: parent.verticalCenter
                            color: step.modelData.done ? Desk.ok : "transparent"
                            border.color: step.modelData.done ? Desk.ok : Desk.line2
                            border.width: step.modelData.done ? 0 : 1.5
                            Icon {
                                objectName: "clubStepCheck"
                                anchors.centerIn: parent
                                visible: step.modelData.done
                                name: "check"
                                size: 14
                                color: Qt.rgba(0, 0, 0, 0.8)
                            }
                            DeskText {
                                anchors.centerIn: parent
                                visible: !step.modelData.done
                                textStyle: "secondary"
                                color: Desk.ink2
                                text: step.index + 1
                            }
                        }
                        Column {
                            id: stepText
                            anchors.left: mark.right
                            anchors.leftMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            DeskText {
                                objectName: "clubStepTitle"
                                textStyle: "itemTitle"
                                color: step.modelData.done ? Desk.ink3 : Desk.ink
                                font.strikeout: step.modelData.done
                                text: step.modelData.title
                            }
                            DeskText {
                                objectName: "clubStepSubtitle"
                                visible: step.modelData.subtitle !== ""
                                textStyle: "secondary"
                                color: Desk.ink2
                                text: step.modelData.subtitle
                            }
                        }
                        Row {
                            visible: step.index === 1
                            anchors.right: parent.right
                            anchors.rightMargin: 18
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 14
                            Text {
                                objectName: "clubStepCode"
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                color: Desk.ink
                                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 16)
                                Component.onCompleted: font.letterSpacing = 0.5
                                text: page.clubs.club.code
                            }
                            DeskInviteButton { objectName: "clubStepInvite"; code: page.clubs.club.code }
                        }
                        DeskButton {
                            objectName: "clubFirstHost"
                            visible: step.index === 2
                            anchors.right: parent.right
                            anchors.rightMargin: 18
                            anchors.verticalCenter: parent.verticalCenter
                            title: qsTr("Host a ride")
                            icon: "calendar-plus"
                            kind: "primary"
                            size: 38
                            tap: "club.host"
                            onAction: page.clubs.hostRide()
                        }
                    }
                }
            }
        }

        // Ready-made first rides for a new club, each opening the host sheet filled in.
        Column {
            objectName: "clubTemplates"
            visible: page.info.lead === "gettingStarted"
            width: parent.width
            spacing: 10
            SectionHeader { text: qsTr("Start from a template") }
            Row {
                id: templateRow
                width: parent.width
                spacing: 12
                Repeater {
                    model: page.info.templates
                    delegate: Rectangle {
                        id: idea
                        required property clubIdeaLine modelData
                        required property int index
                        readonly property int count: page.info.templates.length
                        objectName: "clubTemplate." + idea.index
                        width: (templateRow.width - (count - 1) * 12) / Math.max(1, count)
                        height: ideaColumn.implicitHeight + 28
                        radius: 16
                        color: ideaArea.hovered ? Desk.panel2 : Desk.panel
                        Column {
                            id: ideaColumn
                            x: 14; y: 14
                            width: parent.width - 28
                            spacing: 6
                            DeskBadge { text: idea.modelData.kind; tint: Desk.tone(idea.modelData.tone) }
                            DeskText { objectName: "clubTemplateTitle"; width: parent.width; elide: Text.ElideRight; textStyle: "itemTitle"; color: Desk.ink; text: idea.modelData.title }
                            DeskText { objectName: "clubTemplateLine"; width: parent.width; elide: Text.ElideRight; textStyle: "secondary"; color: Desk.ink2; text: idea.modelData.line }
                        }
                        DeskPressable {
                            id: ideaArea
                            anchors.fill: parent
                            radius: 16
                            cursorShape: Qt.PointingHandCursor
                            text: {
                                // What it shows, in order, leaving out what it leaves empty.
                                let parts = []
                                for (const part of [idea.modelData.kind, idea.modelData.title, idea.modelData.line])
                                    if (part)
                                        parts.push(part)
                                return parts.join(", ")
                            }
                            controllerTarget: true
                            onClicked: page.clubs.hostTemplate(idea.index)
                        }
                    }
                }
            }
        }

        Column {
            objectName: "clubUpcoming"
            visible: page.info.upcoming.length > 0
            width: parent.width
            spacing: 10
            SectionHeader { text: qsTr("Upcoming") }
            DeskClubEventList {
                objectName: "clubUpcomingList"
                width: main.width
                events: page.info.upcoming
                courses: page.courses
                onSignUpPressed: (eventID) => page.clubs.signUp(eventID)
            }
        }

        Column {
            objectName: "clubRecent"
            visible: page.info.recent.length > 0
            width: parent.width
            spacing: 10
            SectionHeader { text: qsTr("Recent rides") }
            Row {
                spacing: 12
                Repeater {
                    model: page.info.recent
                    DeskClubRideCard { width: Math.min(260, (main.width - 24) / 3) }
                }
            }
        }

        // Other rides to ride while the club has nothing planned.
        Column {
            objectName: "clubMeanwhile"
            visible: page.info.meanwhile.length > 0
            width: parent.width
            spacing: 10
            SectionHeader { text: qsTr("Meanwhile") }
            Row {
                id: meanwhileRow
                width: parent.width
                spacing: 12
                Repeater {
                    model: page.info.meanwhile
                    delegate: Rectangle {
                        id: featured
                        required property clubFeaturedLine modelData
                        readonly property int count: page.info.meanwhile.length
                        objectName: "clubMeanwhile." + featured.modelData.id
                        width: (meanwhileRow.width - (count - 1) * 12) / Math.max(1, count)
                        height: Math.max(36, featuredSignUp.height) + 24
                        radius: 16
                        color: Desk.panel
                        DeskEventProfile {
                            id: featuredProfile
                            objectName: "clubMeanwhileProfile"
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: 70
                            height: 36
                            corner: 8
                            courses: page.knows(featured.modelData.routeID) ? page.courses : null
                            routeID: featured.modelData.routeID
                        }
                        Column {
                            anchors.left: featuredProfile.right
                            anchors.leftMargin: 12
                            anchors.right: featuredSignUp.left
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            DeskText {
                                objectName: "clubMeanwhileTitle"
                                width: parent.width
                                textStyle: "label"
                                color: Desk.ink
                                elide: Text.ElideRight
                                text: featured.modelData.title
                            }
                            // The kind in its tone, then the day and time. Short of room the kind
                            // gives way first, and goes with its dot when hardly a word of it would
                            // show: the time is what the rider reads the card for.
                            Item {
                                id: meanwhileLine
                                objectName: "clubMeanwhileLine"
                                readonly property string text: featured.modelData.kind + " · " + featured.modelData.when
                                readonly property string whenText: " · " + featured.modelData.when
                                readonly property real whenWidth: Math.ceil(timeWidth.advanceWidth(whenText))
                                readonly property bool kindShows: width - whenWidth >= 36
                                width: parent.width
                                height: meanwhileWhen.implicitHeight
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                                FontMetrics { id: timeWidth; font: meanwhileWhen.font }
                                DeskText {
                                    id: meanwhileKind
                                    objectName: "clubMeanwhileKind"
                                    visible: meanwhileLine.kindShows
                                    width: visible ? Math.min(Math.ceil(timeWidth.advanceWidth(text)), parent.width - meanwhileLine.whenWidth) : 0
                                    textStyle: "secondary"
                                    color: Desk.tone(featured.modelData.tone)
                                    elide: Text.ElideRight
                                    text: featured.modelData.kind
                                }
                                DeskText {
                                    id: meanwhileWhen
                                    objectName: "clubMeanwhileWhen"
                                    x: meanwhileKind.width
                                    width: Math.min(meanwhileLine.kindShows ? meanwhileLine.whenWidth : Math.ceil(timeWidth.advanceWidth(text)), parent.width - x)
                                    textStyle: "secondary"
                                    color: Desk.ink2
                                    elide: Text.ElideRight
                                    text: meanwhileLine.kindShows ? meanwhileLine.whenText : featured.modelData.when
                                }
                            }
                        }
                        DeskSignUpButton {
                            id: featuredSignUp
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            size: 30
                            eventID: featured.modelData.id
                            row: featured.modelData.action
                            onPressedFor: (eventID) => page.clubs.signUp(eventID)
                        }
                    }
                }
            }
        }
    }

    DeskClubOverviewSide {
        id: side
        clubs: page.clubs
        width: 300
    }
}
