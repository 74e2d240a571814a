pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import Tarvik.Design
import Tarvik.Integrations

// The Intervals.icu settings section, which the integrations list opens where it has no app
// model: the connection (status, connect by browser sign-in or personal API key, disconnect),
// the three preferences and the retry of pending uploads. It owns only the key entry; everything
// else belongs to the Intervals.icu connection model, through the page model over it.
VelmoraSettingsPage {
    id: view

    // The Intervals.icu connection model (an IntegrationsViewModel), shared with the list.
    required property QtObject model
    property DeskIntervalsPage page: DeskIntegrationPages.intervalsPage(model, null, view)
    property string apiKey: ""
    readonly property string navigationTitle: "Intervals.icu"
    readonly property bool connected: page ? page.connected : false
    readonly property bool connecting: page ? page.connecting : false

    // Escape: back to the list.
    signal back()

    objectName: "intervalsSettings"

    Component.onCompleted: if (page) page.startLoad()
    // Leaving the section cancels a connect still under way.
    Component.onDestruction: if (page) page.cancelConnect()
    // The section has no back button of its own: Escape returns to the list.
    Shortcut {
        sequence: "Escape"
        onActivated: view.back()
    }
    Connections {
        target: view.page
        function onKeyAccepted() { view.apiKey = "" }
    }

    VelmoraSettingsSection {
        IntegrationSettingsHero {
            title: "Intervals.icu"
            assetName: "IntervalsLogo"
            description: qsTr("Add planned workouts to your library and upload completed rides automatically.")
        }
    }

    VelmoraSettingsSection {
        title: qsTr("Connection")
        VelmoraSettingsLabeled {
            objectName: "intervalsSettingsStatus"
            text: qsTr("Status")
            value: view.page ? view.page.statusText : qsTr("Not connected")
        }
        VelmoraSettingsDivider { width: parent.width }
        VelmoraSettingsButton {
            objectName: "intervalsSettingsDisconnect"
            visible: view.connected
            text: qsTr("Disconnect")
            destructive: true
            onClicked: view.page.startDisconnect()
        }
        Column {
            visible: !view.connected
            width: parent.width
            spacing: 8
            topPadding: 4
            bottomPadding: 8
            VelmoraSettingsButton {
                objectName: "intervalsSettingsBrowser"
                visible: view.page !== null && view.page.browserSignIn
                text: view.connecting ? qsTr("Connecting…") : qsTr("Connect with Intervals.icu")
                enabled: !view.connecting
                onClicked: view.page.startBrowserConnect()
            }
            Rectangle {
                width: parent.width
                height: 32
                radius: 6
                color: Desk.wash
                border.color: Desk.line2
                opacity: keyField.enabled ? 1 : 0.4
                TextInput {
                    activeFocusOnTab: true
                    id: keyField
                    objectName: "intervalsSettingsKey"
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    verticalAlignment: TextInput.AlignVCenter
                    echoMode: TextInput.Password
                    font: KitText.font(KitText.styleNamed("body"))
                    color: Desk.ink
                    enabled: view.page !== null && !view.connecting
                    text: view.apiKey
                    onTextEdited: view.apiKey = text
                    onAccepted: if (keyConnect.enabled) view.page.startKeyConnect(view.apiKey)
                    Accessible.name: qsTr("Personal API key")
                    DeskText {
                        visible: keyField.text === ""
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "body"
                        color: Desk.ink3
                        text: qsTr("Personal API key")
                    }
                }
            }
            VelmoraSettingsButton {
                id: keyConnect
                objectName: "intervalsSettingsKeyConnect"
                text: view.connecting ? qsTr("Connecting…") : qsTr("Connect with API key")
                enabled: view.page !== null && view.page.canSaveKey(view.apiKey)
                onClicked: view.page.startKeyConnect(view.apiKey)
                label: Component {
                    Row {
                        spacing: 8
                        DeskText {
                            anchors.verticalCenter: parent.verticalCenter
                            textStyle: "label"
                            color: Desk.sun
                            text: keyConnect.text
                        }
                        Basic.BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: view.connecting
                            running: visible
                            width: 16
                            height: 16
                            Accessible.name: qsTr("Validating API key")
                        }
                    }
                }
            }
        }
    }

    VelmoraSettingsSection {
        title: qsTr("Preferences")
        VelmoraSettingsToggle {
            identifier: "intervalsSettingsAutoUpload"
            text: qsTr("Auto-upload new rides")
            checked: view.page ? view.page.autoUpload : true
            enabled: view.connected
            onToggled: function(on) { view.page.chooseAutoUpload(on) }
        }
        VelmoraSettingsDivider { width: parent.width }
        VelmoraSettingsToggle {
            identifier: "intervalsSettingsShowWorkouts"
            text: qsTr("Show planned workouts")
            checked: view.page ? view.page.showWorkouts : true
            enabled: view.connected
            onToggled: function(on) { view.page.chooseShowWorkouts(on) }
        }
        VelmoraSettingsDivider { width: parent.width }
        VelmoraSettingsToggle {
            identifier: "intervalsSettingsImport"
            text: qsTr("Import Intervals.icu activities")
            // 1 on, 0 off, -1 not reported by the account yet.
            checked: view.page ? view.page.importActivities === 1 : false
            enabled: view.page ? view.page.importActivities !== -1 : false
            onToggled: function(on) { view.page.chooseImportActivities(on) }
        }
    }

    VelmoraSettingsSection {
        objectName: "intervalsSettingsUploads"
        visible: view.page !== null && view.page.hasUploader
        title: qsTr("Uploads")
        VelmoraSettingsButton {
            id: retry
            objectName: "intervalsSettingsRetry"
            text: view.page && view.page.uploadsRetrying ? qsTr("Retrying uploads…") : qsTr("Retry pending uploads")
            enabled: view.connected && view.page.autoUpload && !view.page.uploadsRetrying
            onClicked: view.page.retryPendingUploads()
            label: Component {
                Row {
                    spacing: 8
                    DeskText {
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "label"
                        color: Desk.sun
                        text: retry.text
                    }
                    Basic.BusyIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.page && view.page.uploadsRetrying
                        running: visible
                        width: 16
                        height: 16
                        Accessible.name: qsTr("Retrying uploads")
                    }
                }
            }
        }
        VelmoraSettingsDivider { visible: uploadsError.visible; width: parent.width }
        Text {
            id: uploadsError
            objectName: "intervalsSettingsUploadsError"
            visible: view.page !== null && view.page.uploadsError !== ""
            width: parent.width
            topPadding: 12
            bottomPadding: 12
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
            color: VelmoraPalette.danger
            text: view.page ? view.page.uploadsError : ""
            Accessible.name: qsTr("Error: %1").arg(text)
        }
    }

    VelmoraSettingsStatus {
        objectName: "intervalsSettingsError"
        visible: view.page !== null && view.page.error !== ""
        text: view.page ? view.page.error : ""
    }
}
