import QtQuick
import Tarvik.Design
import Tarvik.RideScreen
import Tarvik.Shell

// The events section: the title with the kind chips and "Calendar" over the rides the rider can
// join, as shelves of cards ("Your rides", then "Upcoming" with a column per day); the kit's
// empty page when nothing lies ahead, while signed out, loading or after a failed load.
Rectangle {
    id: page

    // The home's DesktopHomeLogic.
    required property var home

    objectName: "eventsPage"
    color: "transparent"

    DesktopEventsLogic {
        id: logic
        home: page.home
    }

    component Header: Row {
        id: header
        // The page's DesktopEventsLogic.
        required property var events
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
                required property var modelData
                objectName: "eventsFilter." + (modelData.kind === "" ? "all" : modelData.kind)
                anchors.verticalCenter: parent.verticalCenter
                title: modelData.title
                on: header.events.filter === modelData.kind
                onClicked: header.events.filter = modelData.kind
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
            social: page.home.social
            icon: "calendar"
            title: qsTr("Nothing planned")
            message: qsTr("Rides you, your friends and your clubs host show up here.")
        }
        Header { x: 36; y: 20; events: logic }
        DeskButton {
            objectName: "eventsCalendarEmpty"
            anchors.right: parent.right
            anchors.rightMargin: 36
            y: 20
            title: qsTr("Calendar")
            icon: "calendar"
            kind: "glass"
            size: 38
            onAction: logic.openCalendar()
        }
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
            Item {
                width: parent.width
                height: 44
                Header { anchors.verticalCenter: parent.verticalCenter; events: logic }
                DeskButton {
                    objectName: "eventsCalendar"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    title: qsTr("Calendar")
                    icon: "calendar"
                    kind: "glass"
                    size: 38
                    onAction: logic.openCalendar()
                }
            }
            Repeater {
                model: logic.shelves
                delegate: Column {
                    id: shelf
                    required property var modelData
                    objectName: "eventsShelf." + modelData.title
                    width: column.width
                    spacing: 10
                    DeskTitle { size: 28; text: shelf.modelData.title }
                    Flickable {
                        width: parent.width + 36
                        height: days.implicitHeight
                        contentWidth: days.implicitWidth + 36
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        Row {
                            id: days
                            spacing: 16
                            Repeater {
                                model: shelf.modelData.days
                                delegate: Column {
                                    id: dayColumn
                                    required property var modelData
                                    spacing: 8
                                    Row {
                                        visible: dayColumn.modelData.day !== ""
                                        spacing: 8
                                        width: Math.max(cards.implicitWidth, 120)
                                        DeskText {
                                            objectName: "eventsDay"
                                            anchors.verticalCenter: parent.verticalCenter
                                            textStyle: "eyebrow"
                                            color: Desk.ink3
                                            text: dayColumn.modelData.day
                                        }
                                        Rectangle {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: Math.max(0, parent.width - x)
                                            height: 1
                                            color: Desk.line
                                        }
                                    }
                                    Row {
                                        id: cards
                                        spacing: 16
                                        Repeater {
                                            model: dayColumn.modelData.events
                                            delegate: DeskEventCard {
                                                onPressed: (eventID) => logic.press(eventID)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
