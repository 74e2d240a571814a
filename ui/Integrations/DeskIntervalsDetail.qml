pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import Tarvik.Design
import Tarvik.Integrations
import Tarvik.Links

// The Intervals.icu page. Not connected: the connect card, by browser sign-in where the app has
// one and by personal API key. Connected: the tabs of rides, planned workouts and profile. The
// connection model's error closes the page.
VelmoraSettingsPage {
    id: detail

    // The rider's app model.
    required property QtObject appModel
    // The Intervals.icu connection model, shared with the settings view; made here unless handed in.
    property QtObject model: DeskIntegrationPages.intervals(appModel, detail)
    property DeskIntervalsPage page: DeskIntegrationPages.intervalsPage(model, appModel, detail)
    property string apiKey: ""
    property string tab: "rides"
    readonly property string navigationTitle: "Intervals.icu"
    readonly property bool connected: page ? page.connected : false

    // The web address of the page that lists the rider's personal API key.
    readonly property string settingsLink: "https://intervals.icu/settings"

    // The "Integrations" button or Escape: back to the list.
    signal back()

    objectName: "intervalsDetail"
    drawsSky: true

    function connectWithKey() {
        page.startKeyConnect(apiKey)
    }

    Component.onCompleted: if (page) page.startLoad()
    // Leaving the section cancels a connect still under way.
    Component.onDestruction: if (page) page.cancelConnect()
    // Connecting or disconnecting reloads the page, once the change has settled.
    onConnectedChanged: if (detail.page) detail.page.startLoadLater()

    Connections {
        target: detail.page
        function onKeyAccepted() { detail.apiKey = "" }
    }

    DeskIntegrationHeader {
        integration: "intervals"
        isConnected: detail.connected
        description: qsTr("Planned workouts in your library, rides uploaded")
        onDismiss: detail.back()
        DeskButton {
            objectName: "intervalsDisconnect"
            visible: detail.connected
            title: qsTr("Disconnect")
            label: qsTr("Disconnect")
            kind: "glass"
            size: 34
            onAction: detail.page.startDisconnect()
        }
    }

    Row {
        objectName: "intervalsTabs"
        visible: detail.connected
        spacing: 4
        Repeater {
            model: [{ "key": "rides", "title": qsTr("Rides") },
                    { "key": "planned", "title": qsTr("Planned workouts") },
                    { "key": "profile", "title": qsTr("Profile and health") }]
            DeskCategoryTab {
                required property var modelData
                objectName: "intervalsTab"
                title: modelData.title
                on: detail.tab === modelData.key
                onClicked: detail.tab = modelData.key
            }
        }
    }

    // Rides.
    DeskAccountCard {
        objectName: "intervalsUploadsCard"
        visible: detail.connected && detail.tab === "rides"
        title: qsTr("Uploads")
        note: qsTr("Finished rides go to Intervals.icu through your tarvik account, with power, heart rate and cadence. Rides it already has are not sent again. Simulated rides stay on this computer.")
        DeskSettingsToggle {
            objectName: "intervalsAutoUpload"
            width: parent.width
            label: qsTr("Upload new rides automatically")
            value: detail.page.autoUpload
            onEdited: function(on) { detail.page.chooseAutoUpload(on) }
        }
        DeskDivider { width: parent.width }
        DeskSettingsToggle {
            objectName: "intervalsImport"
            width: parent.width
            label: qsTr("Import Intervals.icu activities into tarvik")
            value: detail.page.importActivities === 1
            switchEnabled: detail.page.importActivities !== -1
            onEdited: function(on) { detail.page.chooseImportActivities(on) }
        }
        // Rides whose upload is still pending go again on request, while uploads are on.
        DeskDivider { visible: detail.page.hasUploader; width: parent.width }
        DeskPressable {
            id: retryRow
            objectName: "intervalsRetryUploads"
            visible: detail.page.hasUploader
            width: parent.width
            height: 40
            enabled: detail.connected && detail.page.autoUpload && !detail.page.uploadsRetrying
            opacity: enabled ? 1 : 0.5
            text: detail.page.uploadsRetrying ? qsTr("Retrying uploads…") : qsTr("Retry pending uploads")
            cursorShape: Qt.PointingHandCursor
            onClicked: detail.page.retryPendingUploads()
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                DeskText {
                    objectName: "intervalsRetryUploadsTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "body"
                    color: Desk.sun
                    text: detail.page.uploadsRetrying ? qsTr("Retrying uploads…") : qsTr("Retry pending uploads")
                }
                DeskSpinner {
                    visible: detail.page.uploadsRetrying
                    running: visible
                    width: 16
                    height: 16
                    Accessible.name: qsTr("Retrying uploads")
                }
            }
        }
        DeskText {
            objectName: "intervalsRetryOutcome"
            // What the last retry found; the queue's problem shows below instead.
            readonly property DeskIntervalsPage shownPage: detail.page
            readonly property string outcome: shownPage ? shownPage.retryOutcome : ""
            visible: retryRow.visible && retryRow.enabled && outcome !== "" && !error.visible
            width: parent.width
            bottomPadding: 12
            wrapMode: Text.WordWrap
            textStyle: "secondary"
            color: Desk.ink2
            text: outcome
        }
        DeskText {
            id: error
            objectName: "intervalsUploadsError"
            visible: detail.page.hasUploader && detail.page.uploadsError !== ""
            width: parent.width
            topPadding: 12
            bottomPadding: 12
            wrapMode: Text.WordWrap
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
            color: VelmoraPalette.danger
            text: detail.page.uploadsError
            Accessible.name: qsTr("Error: %1").arg(text)
        }
    }
    DeskRideUploadsCard {
        visible: detail.connected && detail.tab === "rides" && detail.page.hasUploader
        page: detail.page
        note: detail.page.uploadsNote
    }

    // Planned workouts.
    DeskAccountCard {
        objectName: "intervalsPlannedCard"
        visible: detail.connected && detail.tab === "planned"
        title: qsTr("Planned workouts")
        note: qsTr("Workouts on your Intervals.icu calendar show in Library and Calendar, ready to ride.")
        DeskSettingsToggle {
            objectName: "intervalsShowWorkouts"
            width: parent.width
            label: qsTr("Show planned workouts")
            value: detail.page.showWorkouts
            onEdited: function(on) { detail.page.chooseShowWorkouts(on) }
        }
        Column {
            objectName: "intervalsPlannedBlock"
            visible: detail.page.showWorkouts
            width: parent.width
            DeskDivider { width: parent.width }
            Item {
                width: parent.width
                height: 12 + Math.max(plannedLeft.height, plannedRight.height) + 4
                Row {
                    id: plannedLeft
                    y: 12 + (parent.height - 16 - height) / 2
                    spacing: 10
                    width: parent.width - plannedRight.width - 8
                    DeskText {
                        objectName: "intervalsPlannedEyebrow"
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "eyebrow"
                        color: Desk.ink3
                        text: detail.page.plannedEyebrow
                    }
                    DeskText {
                        objectName: "intervalsPlannedError"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: detail.page.plannedError !== ""
                        width: Math.min(implicitWidth, 200)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textStyle: "caption"
                        color: VelmoraPalette.danger
                        text: detail.page.plannedError
                        HoverHandler { id: errorHover }
                        Basic.ToolTip.visible: errorHover.hovered
                        Basic.ToolTip.text: text
                    }
                    DeskText {
                        objectName: "intervalsPlannedSynced"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: detail.page.plannedError === "" && text !== ""
                        textStyle: "caption"
                        color: Desk.ink3
                        text: detail.page.plannedSynced
                    }
                }
                Row {
                    id: plannedRight
                    anchors.right: parent.right
                    y: 12
                    spacing: 8
                    Row {
                        spacing: 2
                        enabled: !detail.page.plannedSyncing
                        Repeater {
                            model: [{ "days": 7, "title": qsTr("1 week") }, { "days": 14, "title": qsTr("2 weeks") },
                                    { "days": 28, "title": qsTr("4 weeks") }]
                            DeskCategoryTab {
                                required property var modelData
                                objectName: "intervalsRange"
                                title: modelData.title
                                on: detail.page.plannedDays === modelData.days
                                onClicked: detail.page.choosePlannedDays(modelData.days)
                            }
                        }
                    }
                    DeskButton {
                        objectName: "intervalsPlannedSync"
                        title: detail.page.plannedSyncing ? qsTr("Syncing…") : qsTr("Sync now")
                        icon: "retry"
                        kind: "glass"
                        size: 30
                        enabled: !detail.page.plannedSyncing
                        onAction: detail.page.startLoadPlanned()
                    }
                }
            }
            DeskSpinner {
                objectName: "intervalsPlannedLoading"
                visible: !detail.page.plannedLoaded
                running: visible
                width: 24
                height: visible ? 24 + 16 : 0
                topPadding: 8
                bottomPadding: 8
            }
            DeskText {
                objectName: "intervalsNothingPlanned"
                visible: detail.page.plannedLoaded && detail.page.plannedRows.length === 0
                topPadding: 8
                bottomPadding: 8
                textStyle: "secondary"
                color: Desk.ink2
                text: detail.page.plannedEmpty
            }
            Repeater {
                model: detail.page.plannedRows
                DeskPlannedRowView {
                    required property plannedWorkoutRow modelData
                    objectName: "intervalsPlannedRow"
                    width: parent.width
                    row: modelData
                    showsToday: false
                }
            }
        }
    }

    // Profile and health.
    DeskAccountCard {
        objectName: "intervalsProfileCard"
        visible: detail.connected && detail.tab === "profile"
        title: qsTr("Profile and health")
        note: qsTr("Turn on what Intervals.icu should keep up to date. tarvik copies it each time the app opens, never during a ride. Fields left off stay as you set them.")
        Repeater {
            model: detail.page.profileRows
            Column {
                id: fieldRow
                required property profileSyncRow modelData
                required property int index
                width: parent.width
                DeskDivider { visible: fieldRow.index > 0; width: parent.width }
                DeskSettingsToggle {
                    objectName: "intervalsProfileField"
                    width: parent.width
                    topInset: 4
                    label: fieldRow.modelData.title
                    note: fieldRow.modelData.comparison
                    noteDigits: true
                    value: fieldRow.modelData.on
                    onEdited: function(on) { detail.page.startSetSync(fieldRow.index, on) }
                }
            }
        }
        Item {
            width: parent.width
            height: 12 + Math.max(profileStatus.height, profileSync.height)
            DeskText {
                id: profileStatus
                objectName: "intervalsProfileStatus"
                y: 12 + (parent.height - 12 - height) / 2
                width: parent.width - profileSync.width - 12
                wrapMode: Text.WordWrap
                textStyle: "secondary"
                color: detail.page.profileError !== "" ? VelmoraPalette.danger : Desk.ink3
                text: detail.page.profileStatus
            }
            DeskButton {
                id: profileSync
                objectName: "intervalsPull"
                anchors.right: parent.right
                y: 12
                title: detail.page.syncing ? qsTr("Syncing…") : qsTr("Sync now")
                icon: "retry"
                kind: "glass"
                size: 32
                enabled: detail.page.canPull
                onAction: detail.page.startPull()
            }
        }
    }

    // The connect card.
    DeskAccountCard {
        objectName: "intervalsConnectCard"
        visible: !detail.connected
        title: detail.page ? detail.page.connectTitle : ""
        note: detail.page ? detail.page.connectNote : ""

        Column {
            visible: detail.page && detail.page.browserSignIn
            width: parent.width
            DeskButton {
                objectName: "intervalsSignIn"
                title: detail.page ? detail.page.signInButton : ""
                kind: "primary"
                size: 44
                enabled: detail.page && !detail.page.connecting
                onAction: detail.page.startBrowserConnect()
            }
            Item {
                objectName: "intervalsOr"
                Accessible.ignored: true
                width: parent.width
                height: 18 + orText.height + 18
                Rectangle { anchors.verticalCenter: parent.verticalCenter; x: 0; width: (parent.width - orText.width) / 2 - 12; height: 1; color: Desk.line2 }
                DeskText { id: orText; anchors.centerIn: parent; textStyle: "secondary"; color: Desk.ink2; text: qsTr("or") }
                Rectangle { anchors.verticalCenter: parent.verticalCenter; anchors.right: parent.right; width: (parent.width - orText.width) / 2 - 12; height: 1; color: Desk.line2 }
            }
            DeskText {
                objectName: "intervalsKeyLabel"
                bottomPadding: 8
                textStyle: "label"
                color: Desk.ink
                text: qsTr("Use a personal API key")
            }
        }

        Item {
            width: parent.width
            height: 44
            Rectangle {
                id: keyBox
                anchors.left: parent.left
                anchors.right: keyButton.left
                anchors.rightMargin: 10
                height: 44
                radius: 12
                color: Desk.wash
                border.width: keyField.activeFocus ? 1.5 : 0
                border.color: Desk.sun
                TextInput {
                    activeFocusOnTab: true
                    id: keyField
                    objectName: "intervalsKeyField"
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    verticalAlignment: TextInput.AlignVCenter
                    echoMode: TextInput.Password
                    font: KitText.font(KitText.styleNamed("body"))
                    color: Desk.ink
                    enabled: detail.page && !detail.page.connecting
                    text: detail.apiKey
                    onTextEdited: detail.apiKey = text
                    onAccepted: detail.connectWithKey()
                    DeskText {
                        visible: keyField.text === ""
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "body"
                        color: Desk.ink3
                        text: qsTr("Personal API key")
                    }
                }
            }
            DeskButton {
                id: keyButton
                objectName: "intervalsKeyConnect"
                anchors.right: parent.right
                title: detail.page ? detail.page.keyButton : ""
                kind: detail.page && detail.page.browserSignIn ? "glass" : "primary"
                size: 44
                enabled: detail.page ? detail.page.canSaveKey(detail.apiKey) : false
                onAction: detail.connectWithKey()
            }
        }

        Row {
            topPadding: 10
            spacing: 6
            DeskText {
                objectName: "intervalsKeyHint"
                visible: detail.page && detail.page.browserSignIn
                textStyle: "caption"
                color: Desk.ink3
                text: qsTr("Find it in Intervals.icu › Settings › Developer settings.")
            }
            DeskLink {
                objectName: "intervalsSettingsLink"
                textStyle: "secondary"
                text: qsTr("Open Intervals.icu settings")
                cursorShape: Qt.PointingHandCursor
                onClicked: DeskLinks.open(detail.settingsLink)
            }
        }
    }

    DeskIntegrationError {
        visible: detail.page && detail.page.error !== ""
        message: detail.page ? detail.page.error : ""
    }
}
