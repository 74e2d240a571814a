import QtQuick
import QtQuick.Controls.Basic as Basic
import Tarvik.Design
import Tarvik.Shell

// The health settings page: saving finished rides to the health store on or off, the past rides
// that can still be added, the rides waiting with a button to write them again, and the writer's
// last problem. Everything shown follows the writer; every control is one call of it.
VelmoraSettingsPage {
    id: view

    // The rider's health writer (a StoreAppleHealthWriter).
    required property QtObject writer
    readonly property string navigationTitle: "Apple Health"
    readonly property alias logic: health

    objectName: "appleHealthSettings"

    AppleHealthSettingsLogic {
        id: health
        writer: view.writer
    }

    Component.onCompleted: health.refresh()
    // Back in the window after a change of the app's access in the system settings.
    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive)
                health.refresh()
        }
    }

    VelmoraSettingsSection {
        Row {
            objectName: "appleHealthHero"
            padding: 12
            spacing: 14
            VelmoraIconTile { anchors.verticalCenter: parent.verticalCenter; symbol: "heart.fill"; color: VelmoraPalette.danger; size: 44 }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                width: view.width > 0 ? Math.min(520, view.width - 160) : 420
                DeskText { textStyle: "title"; color: Desk.ink; text: qsTr("Apple Health") }
                DeskText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: qsTr("Save the rides you finish to Apple Health as indoor cycling workouts.")
                }
            }
        }
    }

    VelmoraSettingsSection {
        title: qsTr("Rides")
        footer: qsTr("Each ride goes in with its time, pauses, active energy, heart rate, power and cadence. Distance stays out because it is virtual. Simulated rides are never saved. tarvik only writes to Apple Health and never reads from it.")

        Item {
            objectName: "appleHealth.toggle"
            width: parent.width
            height: 40
            Accessible.name: qsTr("Save rides to Apple Health")
            DeskText {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "body"
                color: VelmoraPalette.ink
                text: qsTr("Save rides to Apple Health")
            }
            Basic.Switch {
                objectName: "appleHealthSwitch"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                checked: health.enabled
                enabled: !health.enabling
                // The writer decides: the switch shows its value again once it answered.
                onToggled: {
                    const wanted = checked
                    checked = Qt.binding(function() { return health.enabled })
                    health.setEnabled(wanted)
                }
            }
        }

        VelmoraSettingsDivider { visible: health.enabled && health.pastRideCount >= 1; width: parent.width }
        Item {
            objectName: "appleHealth.addPastRides"
            visible: health.enabled && health.pastRideCount >= 1
            enabled: !health.retrying
            width: parent.width
            height: visible ? 40 : 0
            opacity: enabled ? 1 : 0.5
            DeskText { anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; textStyle: "body"; color: VelmoraPalette.ink; text: qsTr("Add past rides") }
            DeskText { objectName: "appleHealthPastCount"; anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; textStyle: "body"; color: VelmoraPalette.ink; text: health.pastRideText }
            TapHandler { onTapped: health.addPastRides() }
        }

        VelmoraSettingsDivider { visible: health.enabled && health.pendingCount >= 1; width: parent.width }
        Item {
            objectName: "appleHealthWaiting"
            visible: health.enabled && health.pendingCount >= 1
            width: parent.width
            height: visible ? 40 : 0
            DeskText { anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; textStyle: "body"; color: VelmoraPalette.ink; text: qsTr("Waiting for Apple Health") }
            DeskText { objectName: "appleHealthPendingCount"; anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; textStyle: "body"; color: VelmoraPalette.ink; text: health.pendingText }
        }
        VelmoraSettingsDivider { visible: health.enabled && health.pendingCount >= 1; width: parent.width }
        Item {
            objectName: "appleHealthRetry"
            visible: health.enabled && health.pendingCount >= 1
            enabled: !health.retrying
            width: parent.width
            height: visible ? 40 : 0
            opacity: enabled ? 1 : 0.5
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                DeskText { objectName: "appleHealthRetryTitle"; anchors.verticalCenter: parent.verticalCenter; textStyle: "body"; color: Desk.sun; text: health.retrying ? qsTr("Saving to Apple Health…") : qsTr("Try again") }
                Basic.BusyIndicator {
                    objectName: "appleHealthRetrySpinner"
                    visible: health.retrying
                    running: visible
                    width: 16
                    height: 16
                    Accessible.name: qsTr("Saving to Apple Health")
                }
            }
            TapHandler { onTapped: health.retryPending() }
        }
    }

    DeskText {
        objectName: "appleHealthError"
        visible: health.lastError !== ""
        width: parent ? parent.width : 0
        wrapMode: Text.WordWrap
        leftPadding: 4
        textStyle: "secondary"
        color: VelmoraPalette.danger
        text: health.lastError
        Accessible.name: qsTr("Error: %1").arg(health.lastError)
    }
}
