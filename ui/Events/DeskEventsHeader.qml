pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Events

// The events page's header: its title, the kind filter, and the "Calendar" and "Host a ride"
// buttons.
Item {
    id: header
    // The page's DesktopEventsLogic.
    required property DesktopEventsLogic events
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
                // The row lets go of its repeated tabs before they are deleted, as the page goes.
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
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
