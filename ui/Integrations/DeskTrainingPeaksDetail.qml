pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Integrations
import Tarvik.SignIn

// The TrainingPeaks page: its header with "Disconnect", then by the connection's status the
// checking line, the account card, the connect card, or the tabs of planned workouts, rides and
// profile with the account name; the page model's error closes it.
VelmoraSettingsPage {
    id: detail

    // The rider's app model; the page makes its own page model over it.
    required property QtObject appModel
    // Made from the app model unless the opener hands one in.
    property DeskTrainingPeaksPage page: DeskIntegrationPages.trainingPeaks(appModel, detail)
    property string tab: "workouts"
    readonly property string navigationTitle: "TrainingPeaks"
    readonly property string status: page ? page.status : "loading"

    // The "Integrations" button or Escape: back to the list.
    signal back()

    objectName: "trainingPeaksDetail"
    drawsSky: true

    Component.onCompleted: if (page) page.startLoad()
    Component.onDestruction: if (page) page.cancelConnect()

    DeskIntegrationHeader {
        integration: "trainingpeaks"
        isConnected: detail.status === "loading" ? undefined : detail.status === "connected"
        description: qsTr("Workouts on your TrainingPeaks calendar show up in tarvik, ready to ride, and every ride you finish goes back to TrainingPeaks.")
        onDismiss: detail.back()
        DeskButton {
            objectName: "trainingPeaksDisconnect"
            visible: detail.status === "connected" || detail.status === "reconnectRequired"
            title: qsTr("Disconnect")
            label: qsTr("Disconnect")
            kind: "glass"
            size: 34
            enabled: detail.page.canDisconnect
            onAction: detail.page.startDisconnect()
        }
    }

    Row {
        objectName: "trainingPeaksChecking"
        visible: detail.status === "loading"
        leftPadding: 4
        spacing: 8
        DeskSpinner { width: 18; height: 18; running: parent.visible }
        DeskText { textStyle: "secondary"; color: Desk.ink2; text: qsTr("Checking connection…") }
    }

    DeskAccountCard {
        objectName: "trainingPeaksAccountRequired"
        visible: detail.status === "velmoraRequired"
        title: qsTr("tarvik account required")
        note: qsTr("Sign in to tarvik to connect TrainingPeaks.")
        DeskSignInLink {
            objectName: "trainingPeaksSignIn"
            title: qsTr("Sign in")
            kind: "primary"
            size: 32
        }
    }

    DeskAccountCard {
        objectName: "trainingPeaksConnectCard"
        visible: detail.status === "notConnected" || detail.status === "reconnectRequired"
        title: detail.page ? detail.page.connectTitle : ""
        note: detail.page ? detail.page.connectNote : ""
        DeskButton {
            objectName: "trainingPeaksConnect"
            title: detail.page ? detail.page.connectButton : ""
            kind: "primary"
            size: 44
            enabled: detail.page && !detail.page.connecting
            onAction: detail.page.startConnect()
        }
    }

    Row {
        objectName: "trainingPeaksTabs"
        visible: detail.status === "connected"
        spacing: 4
        Repeater {
            model: [{ "key": "workouts", "title": qsTr("Planned workouts") },
                    { "key": "rides", "title": qsTr("Rides") },
                    { "key": "profile", "title": qsTr("Profile") }]
            DeskCategoryTab {
                required property var modelData
                objectName: "trainingPeaksTab"
                title: modelData.title
                on: detail.tab === modelData.key
                onClicked: detail.tab = modelData.key
            }
        }
    }

    // Planned workouts.
    DeskAccountCard {
        objectName: "trainingPeaksPlannedCard"
        visible: detail.status === "connected" && detail.tab === "workouts"
        title: qsTr("Planned workouts")
        note: qsTr("Structured bike workouts on your TrainingPeaks calendar show in Calendar, ready to ride. TrainingPeaks shares today and the next 6 days.")

        DeskSettingsToggle {
            objectName: "trainingPeaks.showInCalendar"
            width: parent.width
            label: qsTr("Show planned workouts in Calendar")
            value: detail.page.showPlanned
            switchEnabled: detail.page.hasSettings
            onEdited: function(on) { detail.page.startSetShowPlanned(on) }
        }
        Column {
            objectName: "trainingPeaksPlannedBlock"
            visible: detail.page.showPlanned
            width: parent.width
            DeskDivider { width: parent.width }
            Item {
                width: parent.width
                height: 12 + plannedHeader.height + 4
                Row {
                    id: plannedHeader
                    y: 12
                    spacing: 10
                    DeskText {
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "eyebrow"
                        color: Desk.ink3
                        text: qsTr("NEXT 7 DAYS")
                    }
                    DeskText {
                        objectName: "trainingPeaksSynced"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: text !== ""
                        textStyle: "caption"
                        color: Desk.ink3
                        text: detail.page.syncedText
                    }
                }
                DeskButton {
                    objectName: "trainingPeaksSyncNow"
                    anchors.right: parent.right
                    y: 12 + (plannedHeader.height - height) / 2
                    title: detail.page.syncing ? qsTr("Syncing…") : qsTr("Sync now")
                    icon: "retry"
                    kind: "glass"
                    size: 30
                    enabled: !detail.page.syncing
                    onAction: detail.page.startSyncNow()
                }
            }
            DeskText {
                objectName: "trainingPeaksNothingPlanned"
                visible: detail.page.plannedRows.length === 0
                topPadding: 8
                bottomPadding: 8
                textStyle: "secondary"
                color: Desk.ink2
                text: qsTr("Nothing planned this week.")
            }
            Repeater {
                model: detail.page.plannedRows
                DeskPlannedRowView {
                    required property plannedWorkoutRow modelData
                    objectName: "trainingPeaksPlannedRow"
                    width: parent.width
                    row: modelData
                    showsToday: true
                }
            }
            DeskText {
                width: parent.width
                topPadding: 8
                wrapMode: Text.WordWrap
                textStyle: "caption"
                color: Desk.ink3
                text: qsTr("Heart-rate and pace workouts, and other sports, stay in TrainingPeaks. Disconnecting takes these workouts off your calendar.")
            }
        }
    }

    // Rides.
    DeskAccountCard {
        objectName: "trainingPeaksUploadsCard"
        visible: detail.status === "connected" && detail.tab === "rides"
        title: qsTr("Uploads")
        note: qsTr("Rides go to your TrainingPeaks calendar after they sync to tarvik, with power, heart rate and cadence. Simulated rides are never sent.")
        DeskSettingsToggle {
            objectName: "trainingPeaks.autoUpload"
            width: parent.width
            label: qsTr("Upload new rides automatically")
            value: detail.page.autoUpload
            switchEnabled: detail.page.hasSettings
            onEdited: function(on) { detail.page.startSetAutoUpload(on) }
        }
    }
    DeskRideUploadsCard {
        visible: detail.status === "connected" && detail.tab === "rides"
        page: detail.page
        note: detail.page.uploadsNote
    }

    // Profile.
    DeskAccountCard {
        objectName: "trainingPeaksProfileCard"
        visible: detail.status === "connected" && detail.tab === "profile"
        title: qsTr("Profile and zones")
        note: qsTr("Turn on what TrainingPeaks should keep up to date. tarvik copies it each time it opens, never during a ride. Fields left off stay as you set them.")
        Repeater {
            model: detail.page.profileRows
            Column {
                id: fieldRow
                required property profileSyncRow modelData
                required property int index
                width: parent.width
                DeskDivider { visible: fieldRow.index > 0; width: parent.width }
                DeskSettingsToggle {
                    objectName: "trainingPeaksProfileField"
                    width: parent.width
                    topInset: 4
                    label: fieldRow.modelData.title
                    note: fieldRow.modelData.comparison
                    noteDigits: true
                    value: fieldRow.modelData.on
                    switchEnabled: detail.page.hasSettings
                    onEdited: function(on) { detail.page.startSetSync(fieldRow.modelData.index, on) }
                }
            }
        }
        DeskDivider { width: parent.width }
        Item {
            width: parent.width
            height: 10 + Math.max(profileStatus.height, profileSync.height)
            DeskText {
                id: profileStatus
                objectName: "trainingPeaksProfileStatus"
                y: 10 + (parent.height - 10 - height) / 2
                width: parent.width - profileSync.width - 8
                wrapMode: Text.WordWrap
                textStyle: "caption"
                color: Desk.ink3
                text: detail.page.profileStatus
            }
            DeskButton {
                id: profileSync
                objectName: "trainingPeaksPull"
                anchors.right: parent.right
                y: 10
                title: detail.page.pulling ? qsTr("Syncing…") : qsTr("Sync now")
                icon: "retry"
                kind: "glass"
                size: 30
                enabled: detail.page.canPull
                onAction: detail.page.startPull()
            }
        }
    }

    DeskAccountCard {
        objectName: "trainingPeaksAccountCard"
        visible: detail.status === "connected" && detail.page.accountName !== ""
        title: qsTr("Account")
        DeskText {
            objectName: "trainingPeaksConnectedAs"
            textStyle: "label"
            color: Desk.ink
            text: qsTr("Connected as %1").arg(detail.page.accountName)
        }
    }

    DeskIntegrationError {
        visible: detail.page && detail.page.error !== ""
        message: detail.page ? detail.page.error : ""
    }
}
