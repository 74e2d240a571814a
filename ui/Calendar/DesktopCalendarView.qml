pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Calendar
import Tarvik.Library
import Tarvik.RidePage
import Tarvik.History

// The calendar section: a month of ridden, planned and missed workouts by day with week totals,
// moved by month with the buttons and the arrow keys.
Rectangle {
    id: view

    // The opened rider's app model.
    required property var appModel
    // The library page whose workout sheet opens for a clicked plan; null: plans are only
    // announced through `openWorkout`.
    property DeskLibraryPageModel library: null
    // The home's library: "Ride again" on a ride's page finds the ride's workout
    // among its workouts and opens that workout's sheet over the month.
    property DeskLibraryHost libraryHost: null
    // The home's events and clubs store: a ride page opened here asks it for an event this
    // install never joined.
    property QtObject social: null
    // The window's modal centre (DeskModalCenter), where a plan's workout sheet shows.
    property var modal: null
    readonly property alias logic: logic
    // The page of a ride opened from its chip lies over the month.
    readonly property bool rideOpen: rides.screen !== null && rides.screen.opened !== null
    // Asks the host to open a library workout.
    signal openWorkout(string workoutID, string name)
    signal openRide(string rideID)

    objectName: "calendarPage"
    color: Desk.bg
    focus: true

    DesktopCalendarLogic {
        id: logic
        objectName: "calendarLogic"
        appModel: view.appModel
        library: view.library
        libraryHost: view.libraryHost
        onOpenWorkout: (id, name) => view.openWorkout(id, name)
        onOpenRide: (id) => {
            view.openRide(id)
            if (rides.screen)
                rides.screen.open(id, "Calendar")
        }
    }
    // The pages of rides opened from the month, over the rider's history.
    DesktopHistoryLogic {
        id: rides
        appModel: view.appModel
        library: view.libraryHost
        social: view.social
    }
    Connections {
        target: rides.screen
        function onOpenedChanged() {
            if (rides.screen.opened === null)
                view.forceActiveFocus()
        }
    }
    Connections {
        target: view.rideOpen ? rides.screen.opened : null
        function onChanged() { logic.ridesChanged() }
    }

    Component.onCompleted: {
        view.forceActiveFocus()
        logic.appeared()
    }

    Keys.onPressed: (event) => {
        if (view.rideOpen)
            return
        if (event.key === Qt.Key_Left) {
            logic.step(-1)
            event.accepted = true
        } else if (event.key === Qt.Key_Right) {
            logic.step(1)
            event.accepted = true
        }
    }

    Column {
        id: column
        anchors.fill: parent
        opacity: view.rideOpen ? 0 : 1
        enabled: !view.rideOpen
        Accessible.ignored: view.rideOpen
        anchors.leftMargin: 36
        anchors.rightMargin: 36
        anchors.topMargin: 20
        anchors.bottomMargin: 40
        spacing: 18

        Item {
            id: header
            width: parent.width
            height: Math.max(title.implicitHeight, 34)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                DeskTitle {
                    id: title
                    objectName: "calendarMonth"
                    size: 40
                    text: logic.monthName
                }
                DeskText {
                    objectName: "calendarYear"
                    anchors.baseline: title.baseline
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: logic.yearText
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                DeskButton {
                    objectName: "calendarPrevious"
                    kind: "glass"; size: 34; round: true; icon: "chevron-left"
                    label: "Previous month"; help: "Previous month (\u2190)"
                    onAction: logic.step(-1)
                }
                DeskButton {
                    objectName: "calendarNext"
                    kind: "glass"; size: 34; round: true; icon: "chevron-right"
                    label: "Next month"; help: "Next month (\u2192)"
                    onAction: logic.step(1)
                }
                DeskButton {
                    objectName: "calendarTodayButton"
                    kind: "glass"; size: 34; title: "Today"
                    onAction: logic.goToday()
                }
            }
        }

        DeskNotice {
            objectName: "calendarIntervalsNotice"
            width: parent.width
            visible: logic.intervalsNotice !== ""
            isError: true
            message: logic.intervalsNotice
        }
        DeskNotice {
            objectName: "calendarSchedulingNotice"
            width: parent.width
            visible: logic.schedulingNotice !== ""
            isError: true
            message: logic.schedulingNotice
        }

        Column {
            id: grid
            objectName: "calendarGrid"
            width: parent.width
            height: column.height - header.height - column.spacing
                    - (logic.intervalsNotice !== "" ? 54 : 0) - (logic.schedulingNotice !== "" ? 54 : 0)
            spacing: 8
            readonly property real dayWidth: (width - 150 - 7 * 8) / 7
            readonly property int rowCount: logic.weeks.length
            readonly property real rowHeight: rowCount > 0 ? (height - weekdays.height - rowCount * 8) / rowCount : 0

            Row {
                id: weekdays
                spacing: 8
                Repeater {
                    model: logic.weekdays
                    DeskText {
                        required property string modelData
                        width: grid.dayWidth
                        leftPadding: 6
                        textStyle: "caption"
                        color: Desk.ink3
                        text: modelData
                    }
                }
                DeskText { width: 150; leftPadding: 6; textStyle: "caption"; color: Desk.ink3; text: "Week" }
            }

            Repeater {
                model: logic.weeks
                Row {
                    id: weekRow
                    required property calendarWeekRow modelData
                    objectName: "calendarWeekRow"
                    spacing: 8
                    height: grid.rowHeight
                    Repeater {
                        model: weekRow.modelData.days
                        DeskCalendarDay {
                            required property calendarDayCell modelData
                            width: grid.dayWidth
                            height: weekRow.height
                            cell: modelData
                            onAction: (key) => logic.activate(key)
                            onRemove: (key) => logic.remove(key)
                        }
                    }
                    DeskCalendarWeek {
                        width: 150
                        height: weekRow.height
                        summary: weekRow.modelData.week
                    }
                }
            }
        }
    }

    // The ride's page over the whole page; closing it brings back the same month. Its item lives
    // for one ride: a page that closes, or gives way to another ride's, takes its item down first.
    function showOpenedRide() {
        ridePage.active = false
        ridePage.active = view.rideOpen
    }
    onRideOpenChanged: showOpenedRide()
    Connections {
        target: rides.screen
        function onOpenedChanged() { view.showOpenedRide() }
    }
    DeskLoader {
        id: ridePage
        objectName: "calendarRidePage"
        anchors.fill: parent
        active: false
        visible: active
        sourceComponent: DeskRidePage {
            page: rides.screen.opened
            modal: view.modal
            // Kept, not followed: while this item waits to be deleted the screen already holds
            // the next page, or none.
            Component.onCompleted: page = page
        }
    }
    // A plan's workout sheet.
    DeskWorkoutPreview { page: view.library; modal: view.modal; onClosed: view.forceActiveFocus() }
}
