pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Library

// Puts a library workout on the rider's calendar: a glass button (round with the calendar icon
// when it has no title) that opens a popover with the workout's name, a month picker for the day
// and Cancel and Schedule. A successful schedule closes it; a failure keeps it open with the
// reason. The embedding view owns `presented`; the chosen day stays while the button exists.
Item {
    id: button

    // DeskLibraryPageModel and the card's workout.
    required property DeskLibraryPageModel page
    required property string workoutID
    required property string workoutName
    property string title: ""
    property real size: 32
    property bool presented: false

    // Seconds since 1970; the current moment when the button is made.
    property real day: button.page ? button.page.nowSeconds() : 0
    property string error: ""

    implicitWidth: control.implicitWidth
    implicitHeight: control.implicitHeight

    function schedule() {
        button.error = button.page.schedule(button.workoutID, button.day)
        if (button.error === "")
            button.presented = false
    }

    DeskButton {
        id: control
        objectName: "scheduleButton." + button.workoutID
        anchors.fill: parent
        kind: "glass"
        size: button.size
        icon: "calendar-plus"
        title: button.title
        label: button.title !== "" ? button.title : "Schedule"
        round: button.title === ""
        iconSize: button.title === "" ? 14 : undefined
        help: button.title !== "" ? "Put on your calendar" : ""
        onAction: button.presented = true
    }

    Popup {
        id: popover
        objectName: "schedulePopover"
        DeskPopupLayer.covers: true
        // Above the button when the window has room there, else below it.
        property bool above: true
        y: above ? -implicitHeight - 6 : button.height + 6
        x: Math.min(0, button.width - width)
        padding: 0
        width: 284
        modal: false
        focus: true
        visible: button.presented
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        implicitHeight: popover.contentItem ? popover.contentItem.implicitHeight : 0
        function place() {
            above = button.mapToItem(null, 0, 0).y >= implicitHeight + 12
        }
        onAboutToShow: {
            button.error = ""
            place()
        }
        // The picker loads as the popover opens and gives it its height.
        onImplicitHeightChanged: if (visible) place()
        onClosed: button.presented = false
        background: Rectangle {
            radius: 12
            color: Appearance.dark ? Desk.panel2 : Desk.panel
            border.color: Desk.line
        }
        contentItem: Column {
            objectName: "schedulePopoverContent"
            spacing: 0
            Keys.onReturnPressed: button.schedule()
            Keys.onEnterPressed: button.schedule()
            DeskText {
                objectName: "scheduleName"
                x: 14
                topPadding: 14
                width: 284 - 28
                textStyle: "itemTitle"
                color: Desk.ink
                elide: Text.ElideRight
                maximumLineCount: 1
                text: button.workoutName
            }
            DeskLoader {
                active: popover.visible
                sourceComponent: DeskMonthPicker {
                    date: button.day
                    now: button.page ? button.page.nowSeconds() : 0
                    onDateChanged: button.day = date
                }
            }
            Column {
                x: 14
                width: 284 - 28
                bottomPadding: 14
                spacing: 12
                DeskText {
                    objectName: "scheduleError"
                    visible: button.error !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    textStyle: "secondary"
                    color: VelmoraPalette.danger
                    text: button.error
                }
                Row {
                    anchors.right: parent.right
                    spacing: 8
                    DeskButton {
                        objectName: "scheduleCancel"
                        kind: "glass"; size: 34; title: "Cancel"
                        onAction: button.presented = false
                    }
                    DeskButton {
                        objectName: "scheduleConfirm"
                        kind: "primary"; size: 34; title: "Schedule"
                        tap: "calendar.schedule"
                        onAction: button.schedule()
                    }
                }
            }
        }
    }
}
