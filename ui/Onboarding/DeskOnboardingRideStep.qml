pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Onboarding
import Tarvik.Courses

// Step 2 of 2, "Get ready to ride": weight and FTP through two chips and their editors, the
// first-ride workout or a free ride, the ride services and the usage-data switch, and the three
// ways out: start riding, search the library, or look around first.
Item {
    id: step

    required property FirstRideSetup setup
    required property AppModel appModel
    // The services rides can go to, by raw value (the onboarding logic's list).
    required property list<string> integrations
    property RideWarmUp warmUp: null
    // "", "weight" or "ftp": the editor open.
    property string editing: ""
    property string failure: ""
    readonly property bool ready: setup.ready

    objectName: "rideStep"

    function leave(exit) {
        failure = ""
        var result = setup.leave(exit, appModel, warmUp)
        if (result !== "" && result !== "refused")
            failure = result
    }

    // Every 8 s of idling with a value missing and no editor open, the missing chips wiggle.
    Timer {
        id: nudgeTimer
        interval: 8000
        running: step.visible && !step.ready && step.editing === ""
        repeat: true
        onTriggered: step.setup.bumpNudge()
    }
    Connections {
        target: step.setup
        function onNudgeChanged() { nudgeTimer.restart() }
        function onAnswersChanged() { nudgeTimer.restart() }
    }

    DeskOnboardingTitle {
        id: title
        width: parent.width
        title: "Get ready to ride"
        size: 26
    }

    Flickable {
        id: scroll
        anchors.top: title.bottom
        anchors.topMargin: 14
        anchors.bottom: footer.top
        anchors.bottomMargin: 14
        x: -8
        width: parent.width + 16
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            x: 8
            width: step.width
            spacing: 14

            // The course.
            Rectangle {
                objectName: "courseCard"
                width: parent.width
                height: 118
                radius: 14
                color: DarkDesk.panel2
                clip: true
                DeskCourseStill {
                    objectName: "courseCardStill"
                    anchors.fill: parent
                    // Cut to the card's 14 pt corners by the still itself.
                    corner: 14
                    visible: routeID !== ""
                    routeID: step.warmUp ? step.warmUp.courseID : ""
                    dark: true
                    routeBox: Qt.rect(0.1, 0.1, 0.8, 0.8)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    gradient: Gradient {
                        GradientStop { position: 0.3; color: "transparent" }
                        GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.7) }
                    }
                }
                Column {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.margins: 12
                    spacing: 1
                    Text {
                        objectName: "courseFacts"
                        visible: text !== ""
                        text: step.warmUp ? step.warmUp.courseFacts : ""
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.8)
                        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 12)
                    }
                    Text {
                        objectName: "courseName"
                        text: "Criterium in Drovna"
                        textFormat: Text.PlainText
                        color: "white"
                        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 16)
                    }
                }
            }

            // The two rides.
            Column {
                width: parent.width
                spacing: 8
                OnboardingRideOption {
                    objectName: "workoutOption"
                    width: parent.width
                    selected: !step.setup.freeRide
                    kicker: "WORKOUT"
                    title: step.setup.workoutTitle
                    detail: step.setup.workoutTarget
                    glyph: "workout"
                    appModel: step.appModel
                    // The preview FTP: the FTP in force, or 200 W before there is one.
                    previewFTP: step.setup.ftp !== undefined && step.setup.ftp !== null ? step.setup.ftp : 200
                    searchable: true
                    onChosen: step.setup.freeRide = false
                    onSearch: step.leave("search")
                }
                OnboardingRideOption {
                    objectName: "freeRideOption"
                    width: parent.width
                    selected: step.setup.freeRide
                    title: "Free ride"
                    detail: "Shift virtual gears"
                    glyph: "mountain"
                    onChosen: step.setup.freeRide = true
                }
            }

            // Weight and FTP.
            Column {
                objectName: "answers"
                width: parent.width
                spacing: 8
                Row {
                    objectName: "answersWarning"
                    visible: !step.ready
                    spacing: 6
                    Icon { objectName: "answersWarningSymbol"; symbol: "exclamationmark.circle.fill"; size: 12; color: DarkDesk.sun; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: "Set your weight and FTP first."
                        textFormat: Text.PlainText
                        color: DarkDesk.ink
                        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 12)
                    }
                }
                Row {
                    id: chips
                    spacing: 8
                    OnboardingWiggle {
                        trigger: step.setup.nudge
                        active: step.setup.weight === undefined
                        width: weightChip.implicitWidth
                        height: weightChip.implicitHeight
                        DeskOnboardingChip {
                            id: weightChip
                            objectName: "weightChip"
                            title: step.setup.weightText !== "" ? step.setup.weightText : "Weight"
                            set: step.setup.weight !== undefined
                            Accessible.name: "Weight"
                            Accessible.description: step.setup.weightText !== "" ? step.setup.weightText : "Not set"
                            onClicked: step.editing = "weight"
                            Icon { objectName: "weightChipSymbol"; symbol: "scalemass.fill"; size: 14; color: DarkDesk.sun }
                        }
                    }
                    OnboardingWiggle {
                        trigger: step.setup.nudge
                        active: step.setup.ftp === undefined
                        width: ftpChip.implicitWidth
                        height: ftpChip.implicitHeight
                        DeskOnboardingChip {
                            id: ftpChip
                            objectName: "ftpChip"
                            title: step.setup.ftpChipTitle
                            set: step.setup.ftp !== undefined
                            Accessible.name: "FTP"
                            Accessible.description: step.setup.ftp !== undefined ? step.setup.ftp + " W" : "Not set"
                            onClicked: step.editing = "ftp"
                            DeskOnboardingBars { level: step.setup.shownLevel; on: true }
                        }
                    }
                }
            }

            // Where rides go.
            Column {
                width: parent.width
                spacing: 6
                DeskOnboardingLabel { text: "Send rides to" }
                Repeater {
                    model: step.integrations
                    OnboardingConnectRow {
                        required property string modelData
                        width: parent.width
                        integration: modelData
                        appModel: step.appModel
                    }
                }
            }
            OnboardingAnalyticsRow { width: parent.width; appModel: step.appModel }
        }
    }

    Column {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 10
        Text {
            objectName: "rideStepFailure"
            readonly property string message: step.failure !== "" ? step.failure : step.appModel.startupMessage
            visible: message !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: message
            textFormat: Text.PlainText
            color: DarkDesk.danger
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
        }
        Item {
            width: parent.width
            height: 46
            DeskOnboardingPrimary {
                objectName: "startRiding"
                anchors.fill: parent
                title: "Start riding"
                iconName: "play"
                enabled: step.ready
                opacity: step.ready ? 1 : 0.45
                onClicked: step.leave("ride")
            }
            // While something is missing, pointing at the button or clicking it nudges.
            MouseArea {
                objectName: "startCover"
                anchors.fill: parent
                visible: !step.ready
                hoverEnabled: true
                onEntered: step.setup.bumpNudge()
                onClicked: step.setup.bumpNudge()
                Accessible.ignored: true
                // Over the disabled button only: the keyboard finds the chips that are missing.
                property bool pointerOnly: true
            }
        }
        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: step.ready && step.visible && step.editing === ""
            onActivated: step.leave("ride")
        }
        Item {
            width: parent.width
            height: 32
            DeskPressable {
                id: lookAroundControl
                objectName: "lookAroundFirst"
                anchors.centerIn: parent
                height: parent.height
                leftPadding: 8
                rightPadding: 8
                text: "Look around first"
                controllerTarget: true
                cursorShape: Qt.PointingHandCursor
                onClicked: step.leave("library")
                contentItem: Text {
                    text: lookAroundControl.text
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    color: DarkDesk.ink2
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 14)
                }
            }
        }
    }

    // The editors, beside the chips.
    Popup {
        id: editorPopup
        objectName: "editorPopup"
        DeskPopupLayer.covers: true
        visible: step.editing !== ""
        parent: step
        x: -width - 16
        y: Math.max(0, Math.min(step.height - height, scroll.y + content.y + chips.mapToItem(content, 0, 0).y - 40))
        padding: 0
        modal: false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: step.editing = ""
        background: Item {}
        contentItem: DeskLoader {
            sourceComponent: step.editing === "weight" ? weightEditor : step.editing === "ftp" ? ftpEditor : null
        }
        Component {
            id: weightEditor
            DeskOnboardingWeightEditor { setup: step.setup; onCloseRequested: step.editing = "" }
        }
        Component {
            id: ftpEditor
            DeskOnboardingFTPEditor { setup: step.setup; onCloseRequested: step.editing = "" }
        }
    }
}
