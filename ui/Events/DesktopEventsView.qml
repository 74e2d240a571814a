import QtQuick
import Tarvik.Courses
import Tarvik.Design
import Tarvik.RideScreen
import Tarvik.Events

// The events section: the title with the kind chips, "Calendar" and "Host a ride" over the
// special event's hero and the shelves of rides the rider can join ("Your rides", "For you",
// "Upcoming" with a column per day, "Featured"); the kit's empty page when nothing lies ahead,
// while signed out, loading or after a failed load. A card or the hero opens the event's sheet
// in the window's modal centre; the lists' notice floats at the bottom.
Rectangle {
    id: page

    // The home's DesktopHomeLogic.
    required property var home
    // The lists shown: the home's unless a closed section's page hands in its sample lists.
    property var social: null

    objectName: "eventsPage"
    color: "transparent"

    DesktopEventsLogic {
        id: logic
        objectName: "eventsLogic"
        home: page.home
        social: page.social
    }
    readonly property var courses: page.home && page.home.shell ? page.home.shell.courses : null

    component Header: Item {
        id: header
        // The page's DesktopEventsLogic.
        required property var events
        height: 44
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            DeskTitle {
                anchors.verticalCenter: parent.verticalCenter
                rightPadding: 10
                size: 40
                text: qsTr("Events")
            }
            Repeater {
                model: header.events.filters
                DeskCategoryTab {
                    id: filterTab
                    required property eventFilterTab modelData
                    objectName: "eventsFilter." + (filterTab.modelData.kind === "" ? "all" : filterTab.modelData.kind)
                    anchors.verticalCenter: parent.verticalCenter
                    title: filterTab.modelData.title
                    on: header.events.filter === filterTab.modelData.kind
                    onClicked: header.events.filter = filterTab.modelData.kind
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            DeskButton {
                objectName: "eventsCalendar"
                title: qsTr("Calendar")
                icon: "calendar"
                kind: "glass"
                size: 38
                onAction: header.events.openCalendar()
            }
            DeskButton {
                objectName: "eventsHost"
                title: qsTr("Host a ride")
                icon: "plus"
                kind: "primary"
                size: 38
                tap: "events.host"
                enabled: header.events.canHost
                onAction: header.events.host()
            }
        }
    }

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
        Header { x: 36; y: 20; width: parent.width - 72; events: logic }
    }

    Flickable {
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
            Header { width: parent.width; events: logic }

            // The special event, always in the dark look over its course.
            Item {
                id: hero
                objectName: "eventsHero"
                readonly property eventHero event: logic.hero
                visible: event.id !== ""
                width: parent.width
                height: visible ? 250 : 0
                Rectangle {
                    id: heroFace
                    anchors.fill: parent
                    radius: 16
                    color: Desk.panel2
                    clip: true
                    DeskCourseStill {
                        anchors.fill: parent
                        visible: page.courses !== null
                        courses: page.courses
                        routeID: hero.event.routeID
                        dark: Appearance.dark
                        scenery: true
                        routeBox: Qt.rect(0.1, 0.1, 0.8, 0.8)
                    }
                    Rectangle {
                        anchors.fill: parent
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.55) }
                            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.10) }
                        }
                    }
                    MouseArea {
                        objectName: "eventsHeroOpen"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: logic.open(hero.event.id)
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
                                anchors.verticalCenter: parent.verticalCenter
                                size: 44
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

            Repeater {
                model: logic.shelves
                delegate: Column {
                    id: shelf
                    required property var modelData
                    objectName: "eventsShelf." + modelData.key
                    width: column.width
                    spacing: 10
                    DeskTitle { size: 28; text: shelf.modelData.title }
                    // Only the cards in view are made: a shelf may hold hundreds. A dated shelf
                    // names each day over its first card, with a rule across the day's cards.
                    ListView {
                        id: cards
                        objectName: "eventsCards." + shelf.modelData.key
                        width: parent.width + 36
                        height: contentItem.childrenRect.height + 12
                        orientation: ListView.Horizontal
                        boundsBehavior: Flickable.StopAtBounds
                        spacing: 16
                        model: shelf.modelData.cards
                        footer: Item { width: 36; height: 1 }
                        delegate: Column {
                            id: dayCard
                            required property eventCard modelData
                            spacing: 8
                            Item {
                                visible: shelf.modelData.dated === true
                                width: card.width
                                height: dayName.implicitHeight
                                DeskText {
                                    id: dayName
                                    objectName: dayCard.modelData.day ? "eventsDay" : ""
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: (dayCard.modelData.day || "") !== ""
                                    textStyle: "eyebrow"
                                    color: Desk.ink3
                                    text: dayCard.modelData.day || ""
                                }
                                // The rule runs on under the gap to the day's next card.
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: dayName.visible ? dayName.width + 8 : 0
                                    width: Math.max(0, parent.width - x + (dayCard.modelData.dayEnds === true ? 0 : cards.spacing))
                                    height: 1
                                    color: Desk.line
                                }
                            }
                            DeskEventCard {
                                id: card
                                modelData: dayCard.modelData
                                courses: page.courses
                                ftp: logic.ftp
                                onOpened: (eventID) => logic.open(eventID)
                                onSignUpPressed: (eventID) => logic.press(eventID)
                            }
                        }
                    }
                }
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
