pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Courses
import Tarvik.Design
import Tarvik.Events
import Tarvik.Links

// One event opened from the events page: the course picture with a close button, the kind,
// special and going badges and the title; tabs for the details (when, countdown, about, rules,
// host, who goes), the people going and the course; and a footer with what the sign-up means
// and the sign-up button. An event the lists no longer hold shows a short gone card.
Rectangle {
    id: sheet

    // DesktopEventsLogic.sheet, and its sheetClock: what of the event follows the clock.
    required property eventSheet model
    property eventSheetClock clock
    property DeskCourses courses: null
    property string tab: "details"
    property int ftp: 250
    // The event's course, once the courses know it.
    readonly property var course: {
        if (!courses || !model.routeID)
            return null
        const found = (courses.revision, courses.course(model.routeID))
        return found && found.id ? found : null
    }
    readonly property var climbs: course && courses ? (courses.revision, courses.climbRows(model.routeID)) : []
    // The rider may edit and cancel rides they manage from here.
    property bool canEdit: true
    // The cancel confirmation is showing.
    property bool confirmingCancel: false
    signal closed()
    signal signUpPressed(string eventID)
    signal hostPressed()
    signal copyPressed()
    signal sharePressed()
    signal editPressed()
    signal cancelConfirmed()

    objectName: "eventSheet"
    width: 560
    height: sheet.model.found ? content.implicitHeight : gone.implicitHeight + 80
    radius: 16
    color: Desk.dayCard
    clip: true
    focus: true
    Keys.onEscapePressed: {
        if (sheet.confirmingCancel)
            sheet.confirmingCancel = false
        else
            sheet.closed()
    }
    // The question takes the keys as it shows, the sheet takes them back as it goes.
    onConfirmingCancelChanged: confirmingCancel ? cancelQuestion.takeKeys() : sheet.forceActiveFocus()
    // Another event opened in the sheet starts without a confirmation.
    onModelChanged: if (!sheet.model.found) confirmingCancel = false

    // The event has gone from the lists, or a link could not be opened.
    Column {
        id: gone
        visible: !sheet.model.found
        // Out of reach of clicks, Tab and the controller while the question shows.
        enabled: !sheet.confirmingCancel
        anchors.centerIn: parent
        width: parent.width - 80
        spacing: 8
        DeskText {
            objectName: "eventSheetGoneTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            textStyle: "title"
            color: Desk.ink
            text: sheet.model.goneTitle
        }
        DeskText {
            objectName: "eventSheetGoneMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textStyle: "secondary"
            color: Desk.ink2
            text: sheet.model.goneMessage
        }
        Item { width: 1; height: 8 }
        DeskButton {
            objectName: "eventSheetGoneClose"
            anchors.horizontalCenter: parent.horizontalCenter
            title: qsTr("Close")
            kind: "ghost"
            size: 36
            onAction: sheet.closed()
        }
    }

    Column {
        id: content
        visible: sheet.model.found
        enabled: !sheet.confirmingCancel
        width: parent.width

        // The picture band with the close button.
        DeskTopBand {
            objectName: "eventSheetBand"
            width: parent.width
            height: 190
            color: Desk.panel2
            radius: sheet.radius
            DeskCourseStill {
                objectName: "eventSheetPicture"
                anchors.fill: parent
                corner: sheet.radius
                topCornersOnly: true
                visible: sheet.courses !== null
                courses: sheet.courses
                routeID: sheet.model.routeID
                dark: Appearance.dark
                routeBox: Qt.rect(0.15, 0.14, 0.7, 0.72)
            }
            // Share, manage (for a host) and close.
            Row {
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                spacing: 8
                // The whole row tells who can open the link it hands on.
                Row {
                    objectName: "eventSheetShareRow"
                    readonly property string reach: sheet.model.linkReach
                    spacing: 8
                    DeskButton {
                        objectName: "eventSheetCopy"
                        icon: sheet.model.copied ? "check" : "copy"
                        label: sheet.model.copied ? qsTr("Copied") : qsTr("Copy link")
                        help: sheet.model.linkReach
                        kind: "glass"
                        size: 32
                        round: true
                        onAction: sheet.copyPressed()
                    }
                    DeskButton {
                        objectName: "eventSheetShare"
                        icon: "share"
                        label: qsTr("Share")
                        help: sheet.model.linkReach
                        kind: "glass"
                        size: 32
                        round: true
                        onAction: sheet.sharePressed()
                    }
                }
                Row {
                    objectName: "eventSheetManageRow"
                    visible: sheet.model.canManage && sheet.canEdit
                    spacing: 8
                    DeskButton {
                        objectName: "eventSheetEdit"
                        title: qsTr("Edit")
                        label: qsTr("Edit")
                        icon: "pencil"
                        kind: "glass"
                        size: 32
                        onAction: sheet.editPressed()
                    }
                    DeskButton {
                        objectName: "eventSheetCancel"
                        icon: "trash"
                        label: qsTr("Cancel ride")
                        help: qsTr("Cancel ride")
                        kind: "glass"
                        size: 32
                        round: true
                        onAction: sheet.confirmingCancel = true
                    }
                }
                DeskButton {
                    objectName: "eventSheetClose"
                    icon: "close"
                    label: qsTr("Close")
                    kind: "glass"
                    size: 32
                    round: true
                    onAction: sheet.closed()
                }
            }
        }
        Column {
            x: 22
            width: parent.width - 44
            topPadding: 14
            spacing: 8
            Row {
                spacing: 8
                DeskBadge { objectName: "eventSheetKind"; text: sheet.model.kind; tint: Desk.tone(sheet.model.tone !== "" ? sheet.model.tone : "success") }
                DeskMapChip { visible: sheet.model.special; title: qsTr("Special"); color: Desk.onSpecial; fill: Desk.special }
                DeskBadge { objectName: "eventSheetGoing"; visible: sheet.model.going; text: qsTr("Going"); tint: Desk.sun; icon: "check" }
            }
            DeskTitle {
                objectName: "eventSheetTitle"
                width: parent.width
                size: 34
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 24
                text: sheet.model.title
            }
        }
        Row {
            x: 22
            topPadding: 12
            spacing: 4
            Repeater {
                model: [{ key: "details", title: qsTr("Details") }, { key: "people", title: qsTr("People") },
                        { key: "course", title: qsTr("Course") }]
                DeskCategoryTab {
                    required property var modelData
                    objectName: "eventSheetTab." + modelData.key
                    title: modelData.title
                    on: sheet.tab === modelData.key
                    count: modelData.key === "people" ? sheet.model.ridersTotal : 0
                    onClicked: sheet.tab = modelData.key
                }
            }
        }

        // The tab area: the same height for every tab.
        Item {
            width: parent.width
            height: 290 + 36
            Flickable {
                objectName: "eventSheetDetails"
                x: 22; y: 18
                width: parent.width - 44
                height: 290
                visible: sheet.tab === "details"
                clip: true
                contentHeight: details.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                // The platform's automatic indicator: it shows while the details scroll.
                ScrollBar.vertical: ScrollBar { objectName: "eventSheetDetailsScrollBar"; policy: ScrollBar.AsNeeded }
                Column {
                    id: details
                    width: parent.width
                    spacing: 18
                    // When: the day and times, the length and repeat, and the countdown.
                    Rectangle {
                        width: parent.width
                        height: 68
                        radius: 12
                        color: Desk.wash
                        Row {
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 14
                            Rectangle {
                                width: 40; height: 40; radius: 10
                                color: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.14)
                                Icon { anchors.centerIn: parent; name: "calendar"; size: 18; color: Desk.sun }
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 3
                                DeskText { objectName: "eventSheetWhen"; textStyle: "title"; color: Desk.ink; text: sheet.clock.dateAndTimes }
                                DeskText { objectName: "eventSheetLength"; textStyle: "secondary"; color: Desk.ink2; text: sheet.model.lengthAndRepeat }
                            }
                        }
                        Column {
                            anchors.right: parent.right
                            anchors.rightMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            visible: sheet.clock.countdown !== ""
                            DeskText {
                                anchors.right: parent.right
                                textStyle: "eyebrow"
                                color: Desk.ink3
                                text: sheet.clock.countdownLabel
                            }
                            Text {
                                objectName: "eventSheetCountdown"
                                anchors.right: parent.right
                                visible: sheet.clock.countdownClock
                                text: sheet.clock.countdown
                                color: Desk.ink
                                // The app's own mono face, whose digits keep their width.
                                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 22)
                                textFormat: Text.PlainText
                            }
                            DeskTitle {
                                anchors.right: parent.right
                                visible: !sheet.clock.countdownClock
                                size: 26
                                text: sheet.clock.countdown
                            }
                        }
                        DeskBadge {
                            objectName: "eventSheetLive"
                            anchors.right: parent.right
                            anchors.rightMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            visible: sheet.clock.countdown === ""
                            text: qsTr("Live")
                            tint: Desk.tone("danger")
                        }
                    }
                    // The workout everyone rides, on the same step.
                    DeskEventWorkout {
                        objectName: "eventSheetWorkout"
                        visible: sheet.model.workout.zwo !== ""
                        width: parent.width
                        height: visible ? implicitHeight : 0
                        name: sheet.model.workout.name
                        line: sheet.model.workout.line
                        zwo: sheet.model.workout.zwo
                        ftp: sheet.ftp
                    }
                    // The host's words, selectable so a rider can copy a link or a pace from them.
                    DeskLinkText {
                        objectName: "eventSheetAbout"
                        width: parent.width
                        visible: sheet.model.about !== ""
                        // Inline marks only, turned into escaped rich text by the logic.
                        rich: sheet.model.aboutRich
                        selectByMouse: true
                        font: KitText.font(KitText.styleNamed("body"), true)
                        onLinkActivated: (link) => DeskLinks.open(link)
                    }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: sheet.model.rules
                            Rectangle {
                                id: chip
                                required property eventRuleChip modelData
                                objectName: "eventSheetRule"
                                width: ruleRow.implicitWidth + 20
                                height: 28
                                radius: 14
                                color: Desk.wash
                                property alias text: rule.text
                                Row {
                                    id: ruleRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    Icon { anchors.verticalCenter: parent.verticalCenter; name: chip.modelData.icon; size: 13; color: Desk.ink2 }
                                    DeskText { id: rule; anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; text: chip.modelData.text }
                                }
                            }
                        }
                        // The host: a club host opens its page.
                        Rectangle {
                            objectName: "eventSheetHost"
                            width: hostRow.implicitWidth + 20
                            height: 28
                            radius: 14
                            color: Desk.wash
                            visible: sheet.model.host !== ""
                            Row {
                                id: hostRow
                                anchors.centerIn: parent
                                spacing: 6
                                DeskEventHostBadge { anchors.verticalCenter: parent.verticalCenter; size: 16; badge: sheet.model.hostBadge }
                                DeskText { objectName: "eventSheetHostName"; anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; text: sheet.model.host }
                            }
                            DeskPressable {
                                objectName: "eventSheetHostOpen"
                                anchors.fill: parent
                                radius: 14
                                enabled: sheet.model.hostIsClub
                                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                                text: sheet.model.host
                                onClicked: sheet.hostPressed()
                            }
                        }
                    }
                    // Who goes: a press shows the people.
                    Item {
                        objectName: "eventSheetGoingRow"
                        width: goingInner.implicitWidth
                        height: 32
                        Row {
                            id: goingInner
                            spacing: 10
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: -4
                                Repeater {
                                    // The first six faces.
                                    model: Math.min(6, sheet.model.riders.length)
                                    Rectangle {
                                        id: face
                                        required property int index
                                        width: 32; height: 32; radius: 16
                                        color: Desk.dayCard
                                        DeskAvatar { anchors.centerIn: parent; size: 28; initials: sheet.model.riders[face.index].initials }
                                    }
                                }
                            }
                            DeskText {
                                objectName: "eventSheetGoingLine"
                                anchors.verticalCenter: parent.verticalCenter
                                textStyle: "secondary"
                                color: Desk.ink2
                                text: sheet.model.goingLine
                            }
                        }
                        DeskPressable {
                            objectName: "eventSheetGoingOpen"
                            anchors.fill: parent
                            radius: 16
                            cursorShape: Qt.PointingHandCursor
                            text: sheet.model.goingLine
                            onClicked: sheet.tab = "people"
                        }
                    }
                }
            }
            DeskEventSheetPeople {
                x: 22; y: 18
                width: parent.width - 44
                height: 290
                visible: sheet.tab === "people"
                model: sheet.model
            }
            Column {
                objectName: "eventSheetCourse"
                x: 22; y: 18
                width: parent.width - 44
                height: 290
                visible: sheet.tab === "course"
                spacing: 16
                // Course, distance (a lap when the ride counts laps) and climbing.
                Row {
                    objectName: "eventSheetNumbers"
                    visible: sheet.course !== null
                    width: parent.width
                    spacing: (width - courseStat.width - distanceStat.width - climbStat.width) / 2
                    Column {
                        id: courseStat
                        spacing: 3
                        DeskText { textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Course") }
                        DeskText { objectName: "eventSheetCourseLine"; textStyle: "itemTitle"; color: Desk.ink; text: sheet.model.courseName }
                    }
                    Column {
                        id: distanceStat
                        spacing: 3
                        DeskText { objectName: "eventSheetDistanceLabel"; textStyle: "eyebrow"; color: Desk.ink3; text: sheet.model.distanceLabel }
                        DeskText { objectName: "eventSheetDistance"; textStyle: "itemTitle"; color: Desk.ink; text: sheet.course ? sheet.course.shortLength : "" }
                    }
                    Column {
                        id: climbStat
                        spacing: 3
                        DeskText { textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Climb") }
                        DeskText {
                            objectName: "eventSheetClimb"
                            textStyle: "itemTitle"
                            color: Desk.ink
                            text: sheet.course ? Math.round(sheet.course.gainMeters) + " m" : ""
                        }
                    }
                }
                DeskRouteProfileScrub {
                    objectName: "eventSheetProfile"
                    visible: sheet.course !== null
                    width: parent.width
                    height: sheet.climbs.length > 0 ? 80 : 110
                    courses: sheet.courses
                    routeID: sheet.model.routeID
                }
                Column {
                    objectName: "eventSheetClimbs"
                    visible: sheet.course !== null && sheet.climbs.length > 0
                    width: parent.width
                    spacing: 6
                    DeskText { textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Climbs") }
                    DeskCourseClimbs {
                        width: parent.width
                        courses: sheet.courses
                        routeID: sheet.model.routeID
                        solid: true
                        limit: 3
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Desk.line }
        // The footer: what signing up means now, and the button.
        Item {
            width: parent.width
            height: Math.max(status.implicitHeight, footerButton.height) + 32
            DeskText {
                id: status
                objectName: "eventSheetStatus"
                x: 22
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 44 - footerButton.width - 12
                textStyle: "secondary"
                color: Desk.ink2
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: sheet.clock.status
            }
            DeskSignUpButton {
                id: footerButton
                anchors.right: parent.right
                anchors.rightMargin: 22
                anchors.verticalCenter: parent.verticalCenter
                size: 40
                eventID: sheet.model.id
                row: sheet.clock.action
                onPressedFor: (eventID) => sheet.signUpPressed(eventID)
            }
        }
    }

    // "Cancel ride": who will be told, and a way back.
    DeskEventCancelQuestion {
        id: cancelQuestion
        anchors.fill: parent
        shown: sheet.confirmingCancel
        title: sheet.clock.cancelTitle
        message: sheet.model.cancelMessage
        onKept: sheet.confirmingCancel = false
        onConfirmed: {
            sheet.confirmingCancel = false
            sheet.cancelConfirmed()
        }
    }
}
