import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Hosting
import Tarvik.Home

// The host-a-ride sheet: a three-step wizard (ride, when, course) over its own copy of the
// draft the home holds. The ride and when pages are both always built and only the shown one is
// visible, so the sheet keeps the height of the taller and typed values stay; the course step
// lies over the same area. Next waits for the step's gate, a step label for every earlier gate,
// Back never waits. Saving hands the draft to the events store and closes the sheet.
Rectangle {
    id: sheet

    // The home's logic, holding the draft.
    required property DesktopHomeLogic home
    // The course step and the workout pick. Each is handed the sheet's logic in a `logic`
    // property when it has one, and edits the draft there (routeID, query; the workout and its
    // length; choosingWorkout).
    property Component courseStep: courseStepView
    property Component workoutPick: workoutPickView
    readonly property alias sheetLogic: logic
    signal closed()

    objectName: "hostRideSheet"
    width: 680
    height: column.implicitHeight + 52
    radius: 16
    color: Desk.dayCard
    focus: true
    Keys.onEscapePressed: logic.close()
    Keys.onReturnPressed: sheet.primary()
    Keys.onEnterPressed: sheet.primary()

    DeskHostRideSheetLogic { id: logic; home: sheet.home }

    // Return: Next while the step can be left, the save button on the course step.
    function primary() {
        if (logic.step === 2) {
            if (logic.canSave)
                logic.save()
        } else if (logic.canLeave) {
            logic.next()
        }
    }

    Component {
        id: courseStepView
        DeskHostSheetCourse {}
    }
    Component {
        id: workoutPickView
        DeskHostSheetWorkout {}
    }

    Column {
        id: column
        x: 26; y: 26
        width: sheet.width - 52
        spacing: 16

        Item {
            width: parent.width
            height: 36
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 18
                DeskTitle {
                    objectName: "hostRideTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 30
                    text: logic.title
                }
                DeskHostStepIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    logic: sheet.sheetLogic
                }
            }
            DeskButton {
                objectName: "hostRideClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: "close"; label: qsTr("Close")
                kind: "ghost"; size: 36; round: true
                onAction: logic.close()
            }
        }

        // The pages: both built, only the current one shown; the course step over them.
        Item {
            id: pages
            width: parent.width
            height: Math.max(ridePage.implicitHeight, whenPage.implicitHeight)
            DeskHostRideStep {
                id: ridePage
                objectName: "hostRidePage"
                width: pages.width
                logic: logic
                workoutPick: sheet.workoutPick
                readonly property bool current: logic.step === 0
                opacity: current ? 1 : 0
                enabled: current
                Accessible.ignored: !current
            }
            DeskHostWhenStep {
                id: whenPage
                objectName: "hostWhenPage"
                width: pages.width
                logic: logic
                readonly property bool current: logic.step === 1
                opacity: current ? 1 : 0
                enabled: current
                Accessible.ignored: !current
            }
            DeskLoader {
                objectName: "courseStepSlot"
                active: logic.step === 2
                width: pages.width
                height: pages.height
                sourceComponent: sheet.courseStep
                onLoaded: if (item.hasOwnProperty("logic")) item.logic = logic
            }
        }

        Rectangle { width: parent.width; height: 1; color: Desk.line }

        Item {
            width: parent.width
            height: 40
            DeskButton {
                objectName: "hostRideBack"
                visible: logic.step > 0
                title: qsTr("Back"); icon: "chevron-left"
                kind: "ghost"; size: 40
                onAction: logic.back()
            }
            Row {
                anchors.right: parent.right
                spacing: 10
                DeskButton {
                    objectName: "hostRideCancel"
                    title: qsTr("Cancel")
                    kind: "ghost"; size: 40
                    onAction: logic.close()
                }
                DeskButton {
                    objectName: "hostRideNext"
                    visible: logic.step < 2
                    title: qsTr("Next")
                    kind: "primary"; size: 40
                    enabled: logic.canLeave
                    onAction: logic.next()
                }
                DeskButton {
                    objectName: "hostRideSave"
                    visible: logic.step === 2
                    title: logic.saveTitle; icon: logic.saveIcon
                    kind: "primary"; size: 40
                    enabled: logic.canSave
                    onAction: logic.save()
                }
            }
        }
    }
}
