import QtQuick
import QtQuick.Controls.Basic as Basic
import Tarvik.Design
import Tarvik.Shell

// The Intervals.icu settings section: the connection (status, connect by browser or personal API
// key, disconnect), the three preferences, and the retry of pending uploads. It owns only the key
// entry; everything else is the Intervals.icu page model's and its connection model's.
VelmoraSettingsPage {
    id: view

    // The rider's app model.
    required property QtObject appModel
    property QtObject model: DeskIntegrationPages.intervals(appModel, view)
    property QtObject page: DeskIntegrationPages.intervalsPage(model, appModel, view)
    property string apiKey: ""
    readonly property string navigationTitle: "Intervals.icu"
    readonly property bool connected: page ? page.connected : false

    objectName: "intervalsSettings"

    Component.onCompleted: if (page) page.startLoad()
    Connections {
        target: view.page
        function onKeyAccepted() { view.apiKey = "" }
    }

    VelmoraSettingsSection {
        Row {
            objectName: "intervalsSettingsHero"
            padding: 12
            spacing: 14
            DeskIntegrationLogo { anchors.verticalCenter: parent.verticalCenter; assetName: DeskIntegrationLogic.logoAsset("intervals"); size: 44 }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                DeskText { textStyle: "title"; color: Desk.ink; text: qsTr("Intervals.icu") }
                DeskText {
                    width: Math.min(460, view.width - 180)
                    wrapMode: Text.WordWrap
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: qsTr("Add planned workouts to your library and upload completed rides automatically.")
                }
            }
        }
    }

    VelmoraSettingsSection {
        title: qsTr("Connection")
        Item {
            width: parent.width
            height: 40
            DeskText { anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; textStyle: "body"; color: VelmoraPalette.ink; text: qsTr("Status") }
            DeskText { objectName: "intervalsSettingsStatus"; anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; textStyle: "body"; color: VelmoraPalette.ink; text: view.page ? view.page.statusText : "" }
        }
        VelmoraSettingsDivider { width: parent.width }
        Item {
            objectName: "intervalsSettingsDisconnect"
            visible: view.connected
            width: parent.width
            height: visible ? 40 : 0
            DeskText { anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; textStyle: "body"; color: VelmoraPalette.danger; text: qsTr("Disconnect") }
            TapHandler { onTapped: view.page.startDisconnect() }
        }
        Column {
            visible: !view.connected
            width: parent.width
            spacing: 8
            topPadding: 4
            bottomPadding: 8
            DeskButton {
                objectName: "intervalsSettingsBrowser"
                visible: view.page && view.page.browserSignIn
                x: 12
                title: view.page && view.page.connecting ? qsTr("Connecting…") : qsTr("Connect with Intervals.icu")
                kind: "glass"
                size: 32
                enabled: view.page && !view.page.connecting
                onAction: view.page.startBrowserConnect()
            }
            Rectangle {
                x: 12
                width: parent.width - 24
                height: 32
                radius: 6
                color: Desk.wash
                border.color: Desk.line2
                TextInput {
                    id: keyField
                    objectName: "intervalsSettingsKey"
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    verticalAlignment: TextInput.AlignVCenter
                    echoMode: TextInput.Password
                    font: KitText.font(KitText.styleNamed("body"))
                    color: Desk.ink
                    enabled: view.page && !view.page.connecting
                    text: view.apiKey
                    onTextEdited: view.apiKey = text
                    DeskText { visible: keyField.text === ""; anchors.verticalCenter: parent.verticalCenter; textStyle: "body"; color: Desk.ink3; text: qsTr("Personal API key") }
                }
            }
            Row {
                x: 12
                spacing: 8
                DeskButton {
                    objectName: "intervalsSettingsKeyConnect"
                    title: view.page && view.page.connecting ? qsTr("Connecting…") : qsTr("Connect with API key")
                    kind: "glass"
                    size: 32
                    enabled: view.page ? view.page.canSaveKey(view.apiKey) : false
                    onAction: view.page.startKeyConnect(view.apiKey)
                }
                Basic.BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: view.page && view.page.connecting
                    running: visible
                    width: 18
                    height: 18
                    Accessible.name: qsTr("Validating API key")
                }
            }
        }
    }

    VelmoraSettingsSection {
        title: qsTr("Preferences")
        DeskSettingsToggle {
            objectName: "intervalsSettingsAutoUpload"
            width: parent.width
            label: qsTr("Auto-upload new rides")
            value: view.page ? view.page.autoUpload : true
            switchEnabled: view.connected
            onEdited: function(on) { view.page.chooseAutoUpload(on) }
        }
        VelmoraSettingsDivider { width: parent.width }
        DeskSettingsToggle {
            objectName: "intervalsSettingsShowWorkouts"
            width: parent.width
            label: qsTr("Show planned workouts")
            value: view.page ? view.page.showWorkouts : true
            switchEnabled: view.connected
            onEdited: function(on) { view.page.chooseShowWorkouts(on) }
        }
        VelmoraSettingsDivider { width: parent.width }
        DeskSettingsToggle {
            objectName: "intervalsSettingsImport"
            width: parent.width
            label: qsTr("Import Intervals.icu activities")
            value: view.page ? view.page.importActivities === 1 : false
            switchEnabled: view.page ? view.page.importActivities !== -1 : false
            onEdited: function(on) { view.page.chooseImportActivities(on) }
        }
    }

    VelmoraSettingsSection {
        visible: view.page && view.page.hasUploader
        title: qsTr("Uploads")
        Item {
            objectName: "intervalsSettingsRetry"
            width: parent.width
            height: 40
            enabled: view.connected && view.page.autoUpload && !view.page.uploadsRetrying
            opacity: enabled ? 1 : 0.5
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "body"; color: Desk.sun; text: view.page && view.page.uploadsRetrying ? qsTr("Retrying uploads…") : qsTr("Retry pending uploads") }
                Basic.BusyIndicator { visible: view.page && view.page.uploadsRetrying; running: visible; width: 16; height: 16; Accessible.name: qsTr("Retrying uploads") }
            }
            TapHandler { onTapped: view.page.retryPendingUploads() }
        }
        VelmoraSettingsDivider { visible: view.page && view.page.uploadsError !== ""; width: parent.width }
        DeskText {
            objectName: "intervalsSettingsUploadsError"
            visible: view.page && view.page.uploadsError !== ""
            width: parent.width
            leftPadding: 12
            topPadding: 12
            bottomPadding: 12
            wrapMode: Text.WordWrap
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
            color: VelmoraPalette.danger
            text: view.page ? view.page.uploadsError : ""
            Accessible.name: qsTr("Error: %1").arg(text)
        }
    }

    DeskText {
        objectName: "intervalsSettingsError"
        visible: view.page && view.page.error !== ""
        width: parent ? parent.width : 0
        leftPadding: 4
        wrapMode: Text.WordWrap
        textStyle: "secondary"
        color: VelmoraPalette.danger
        text: view.page ? view.page.error : ""
        Accessible.name: qsTr("Error: %1").arg(text)
    }
}
