pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Courses
import Tarvik.Design
import Tarvik.RideScreen
import Tarvik.Home
import Tarvik.Events

// The events section: the title with the kind chips, "Calendar" and "Host a ride" over the
// special event's hero and the shelves of rides the rider can join ("Your rides", "For you",
// "Upcoming" with a column per day, "Featured"); the kit's empty page when nothing lies ahead,
// while signed out, loading or after a failed load. A card or the hero opens the event's sheet
// in the window's modal centre; the lists' notice floats at the bottom.
Rectangle {
    id: page

    // The home's DesktopHomeLogic.
    required property DesktopHomeLogic home
    // The lists shown: the home's unless a closed section's page hands in its sample lists.
    property DeskSocial social: null

    objectName: "eventsPage"
    color: "transparent"

    DesktopEventsLogic {
        id: logic
        objectName: "eventsLogic"
        home: page.home
        social: page.social
    }
    readonly property DeskCourses courses: page.home && page.home.shell ? page.home.shell.courses : null

    // Nothing to show: the header above the kit's empty page.
    Item {
        anchors.fill: parent
        visible: logic.empty
        DeskEmptyPage {
            objectName: "eventsEmpty"
            anchors.fill: parent
            social: logic.social
            icon: "calendar"
            title: qsTr("Nothing planned")
            message: qsTr("Rides you, your friends and your clubs host show up here.")
        }
        DeskEventsHeader { x: 36; y: 20; width: parent.width - 72; events: logic }
    }

    Flickable {
        id: eventsScroll
        objectName: "eventsScroll"
        anchors.fill: parent
        visible: !logic.empty
        contentWidth: width
        contentHeight: column.implicitHeight + 60
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            x: 36; y: 20
            width: parent.width - 72
            spacing: 24
            DeskEventsHeader { width: parent.width; events: logic }

            // The special event, always in the dark look over its course.
            Item {
                id: hero
                objectName: "eventsHero"
                readonly property eventHero event: logic.hero
                visible: event.id !== ""
                width: parent.width
                height: visible ? 250 : 0
                // The hero's press: under the face, whose clip would hide the ring.
                DeskPressable {
                    objectName: "eventsHeroOpen"
                    anchors.fill: parent
                    radius: 16
                    cursorShape: Qt.PointingHandCursor
                    text: {
                        // What it shows, in order, leaving out what it leaves empty.
                        let parts = []
                        for (const part of [hero.event.eyebrow, hero.event.title, hero.event.blurb, hero.event.going])
                            if (part)
                                parts.push(part)
                        return parts.join(", ")
                    }
                    onClicked: logic.open(hero.event.id)
                }
                Rectangle {
                    id: heroFace
                    anchors.fill: parent
                    radius: 16
                    color: Desk.panel2
                    clip: true
                    // Cut to the hero's 16 pt corners by the still itself: `clip` cuts only to
                    // the rectangle.
                    DeskCourseStill {
                        objectName: "eventsHeroStill"
                        anchors.fill: parent
                        corner: heroFace.radius
                        visible: page.courses !== null
                        courses: page.courses
                        routeID: hero.event.routeID
                        dark: Appearance.dark
                        scenery: true
                        routeBox: Qt.rect(0.1, 0.1, 0.8, 0.8)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: heroFace.radius
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.55) }
                            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.10) }
                        }
                    }
                    // White texts over the darkened still, whatever the window's look.
                    Item {
                        anchors.fill: parent
                        Column {
                            x: 24; y: 24
                            width: parent.width - 48
                            height: parent.height - 48
                            spacing: 8
                            Row {
                                spacing: 8
                                DeskMapChip { title: qsTr("Special event"); color: Desk.onSpecial; fill: Desk.special }
                                DeskText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textStyle: "eyebrow"
                                    color: Qt.rgba(1, 1, 1, 0.9)
                                    text: hero.event.eyebrow
                                }
                            }
                            DeskTitle {
                                objectName: "eventsHeroTitle"
                                width: parent.width
                                size: 46
                                color: "white"
                                elide: Text.ElideRight
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 28
                                text: hero.event.title
                            }
                            DeskText {
                                visible: hero.event.blurb !== ""
                                width: parent.width
                                textStyle: "body"
                                color: Qt.rgba(1, 1, 1, 0.92)
                                wrapMode: Text.WordWrap
                                text: hero.event.blurb
                            }
                        }
                        Row {
                            x: 24
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 24
                            spacing: 12
                            DeskSignUpButton {
                                objectName: "eventsHeroSignUp"
                                anchors.verticalCenter: parent.verticalCenter
                                size: 44
                                dark: true
                                eventID: hero.event.id
                                row: hero.event.action
                                onPressedFor: (eventID) => logic.press(eventID)
                            }
                            DeskText {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: hero.event.going !== ""
                                textStyle: "body"
                                color: Qt.rgba(1, 1, 1, 0.9)
                                text: hero.event.going
                            }
                        }
                    }
                }
            }

            DeskEventShelves {
                width: parent.width
                events: logic
                courses: page.courses
                onShifted: (by) => eventsScroll.contentY = Math.max(0, eventsScroll.contentY + by)
            }
        }
    }

    DeskSocialNotice {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        social: logic.social
    }

    // The opened event's sheet in the window's modal centre; the backdrop closes it.
    DeskModalPresenter {
        center: page.home.modal
        presented: logic.opened !== ""
        onCloseRequested: logic.close()
        dialog: Component {
            DeskEventSheet {
                model: logic.sheet
                clock: logic.sheetClock
                courses: page.courses
                ftp: logic.ftp
                onClosed: logic.close()
                onCopyPressed: logic.copyShare()
                onSharePressed: logic.share()
                onEditPressed: logic.edit()
                onCancelConfirmed: logic.cancelOpened()
                onSignUpPressed: (eventID) => logic.press(eventID)
                onHostPressed: logic.openHostClub()
            }
        }
    }
}
