pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Onboarding

// Step 1 of 2: find and pair the smart trainer and any sensors, then continue once a trainer is
// ready, or look around first. Everything shown comes from the setup and the devices.
Item {
    id: step

    required property FirstRideSetup setup
    required property FirstRideDevices devices
    property string name: ""
    readonly property bool ready: devices.trainerReady

    objectName: "trainerStep"

    function goOn() {
        if (setup.step !== "ride")
            setup.step = "ride"
    }

    Column {
        id: header
        width: parent.width
        spacing: 6
        Text {
            objectName: "greeting"
            visible: step.name !== ""
            text: "Hi " + step.name
            textFormat: Text.PlainText
            color: DarkDesk.sun
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 14)
        }
        DeskOnboardingTitle {
            width: parent.width
            title: step.ready ? "You’re rolling" : "Wake your trainer"
            subtitle: step.ready ? "Pair anything else you ride with, then continue."
                                 : "Pedal a few strokes or press its button. Your rider rolls when you do."
            size: 26
        }
    }

    Flickable {
        id: list
        anchors.top: header.bottom
        anchors.topMargin: 14
        anchors.bottom: footer.top
        anchors.bottomMargin: 14
        width: parent.width
        contentHeight: lists.implicitHeight
        clip: true
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: lists
            width: list.width
            spacing: 14
            DeskOnboardingLabel { text: "Trainer"; topPadding: 4 }
            Column {
                width: parent.width
                spacing: 6
                Repeater {
                    model: step.devices.trainers
                    delegate: DeskOnboardingDeviceRow {
                        width: lists.width
                        devices: step.devices
                    }
                }
                DeskOnboardingLooking {
                    objectName: "lookingForTrainers"
                    width: parent.width
                    visible: step.devices.trainers.length === 0 || step.devices.sensors.length === 0
                    text: step.devices.trainers.length === 0 ? "Looking for trainers…" : "Looking for more…"
                }
            }
            DeskOnboardingLabel {
                visible: step.devices.sensors.length > 0
                text: "Also nearby"
                topPadding: 4
            }
            Column {
                visible: step.devices.sensors.length > 0
                width: parent.width
                spacing: 6
                Repeater {
                    model: step.devices.sensors
                    delegate: DeskOnboardingDeviceRow {
                        width: lists.width
                        devices: step.devices
                    }
                }
                DeskOnboardingLooking {
                    width: parent.width
                    visible: step.devices.trainers.length > 0
                    text: "Looking for more…"
                }
            }
        }
    }

    Column {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 14
        Text {
            objectName: "devicesError"
            visible: step.devices.error !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: step.devices.error
            textFormat: Text.PlainText
            color: DarkDesk.danger
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
        }
        DeskOnboardingPrimary {
            objectName: "continueButton"
            width: parent.width
            title: "Continue"
            enabled: step.ready
            opacity: step.ready ? 1 : 0.45
            onClicked: step.goOn()
        }
        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: step.ready && step.visible
            onActivated: step.goOn()
        }
        Item {
            width: parent.width
            height: 30
            DeskPressable {
                id: lookAroundControl
                objectName: "lookAroundTrainerButton"
                anchors.centerIn: parent
                height: parent.height
                leftPadding: 8
                rightPadding: 8
                text: "Not at your trainer? Look around first"
                controllerTarget: true
                cursorShape: Qt.PointingHandCursor
                onClicked: step.goOn()
                contentItem: Text {
                    objectName: "lookAroundTrainer"
                    text: lookAroundControl.text
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    color: DarkDesk.ink2
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 14)
                }
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Step 1 of 2"
            textFormat: Text.PlainText
            color: DarkDesk.ink3
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 12)
        }
    }
}
