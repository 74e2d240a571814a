pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Courses
import Tarvik.Design
import Tarvik.Clubs

// The events tab of a club: every coming club ride, then the past ones as cards in columns of
// at least 260 pt.
Column {
    id: page

    // The page's DesktopClubsLogic.
    required property DesktopClubsLogic clubs
    readonly property clubEventsTab tab: clubs.events
    // The shell's courses, for the rides' profiles.
    readonly property DeskCourses courses: clubs.home && clubs.home.shell ? clubs.home.shell.courses : null

    objectName: "clubEventsPage"
    spacing: 18

    Column {
        visible: page.tab.upcoming.length > 0
        width: parent.width
        spacing: 10
        DeskText { textStyle: "title"; color: Desk.ink; text: qsTr("Upcoming") }
        DeskClubEventList {
            objectName: "clubEventsList"
            width: page.width
            events: page.tab.upcoming
            courses: page.courses
            onSignUpPressed: (eventID) => page.clubs.signUp(eventID)
        }
    }
    DeskText {
        objectName: "clubEventsNone"
        visible: page.tab.upcoming.length === 0
        textStyle: "secondary"
        color: Desk.ink2
        text: qsTr("No club rides planned.")
    }
    Column {
        visible: page.tab.past.length > 0
        width: parent.width
        spacing: 10
        DeskText { objectName: "clubEventsPast"; textStyle: "title"; color: Desk.ink; text: qsTr("Past") }
        Flow {
            id: grid
            readonly property int columns: Math.max(1, Math.floor((width + 12) / (260 + 12)))
            width: parent.width
            spacing: 12
            Repeater {
                model: page.tab.past
                DeskClubRideCard { width: (grid.width - (grid.columns - 1) * 12) / grid.columns }
            }
        }
    }
}
