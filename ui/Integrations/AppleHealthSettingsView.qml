pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import Tarvik.Design
import Tarvik.Integrations

// The health settings section: saving finished rides to the health store on or off, the past
// rides that can still be added, the rides waiting with a button to write them again, and the
// writer's last problem. Everything shown follows the writer; every control is one call of it.
// Where no health store exists the writer turns nothing on, so the section stays off and silent.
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

    // Shown: the writer reads its access and counts again (and again whenever the app is back).
    Component.onCompleted: health.refresh()

    VelmoraSettingsSection {
        IntegrationSettingsHero {
            title: "Apple Health"
            assetName: "AppleHealthIcon"
            description: qsTr("Save the rides you finish to Apple Health as indoor cycling workouts.")
        }
    }

    VelmoraSettingsSection {
        objectName: "appleHealthRides"
        title: qsTr("Rides")
        footer: qsTr("Each ride goes in with its time, pauses, active energy, heart rate, power and cadence. Distance stays out because it is virtual. Simulated rides are never saved. tarvik only writes to Apple Health and never reads from it.")

        // The writer decides: the switch shows its value again once the writer answered.
        VelmoraSettingsToggle {
            identifier: "appleHealth.toggle"
            text: qsTr("Save rides to Apple Health")
            checked: health.enabled
            enabled: !health.enabling
            onToggled: function(on) { health.setEnabled(on) }
        }

        VelmoraSettingsDivider { visible: addPast.visible; width: parent.width }
        VelmoraSettingsButton {
            id: addPast
            objectName: "appleHealth.addPastRides"
            visible: health.enabled && health.pastRideCount >= 1
            enabled: !health.retrying
            text: qsTr("Add past rides")
            onClicked: health.addPastRides()
            label: Component {
                VelmoraSettingsLabeled {
                    width: addPast.width
                    text: addPast.text
                    value: health.pastRideText
                    objectName: "appleHealthPastRides"
                    opacity: 1
                }
            }
        }

        VelmoraSettingsDivider { visible: waiting.visible; width: parent.width }
        VelmoraSettingsLabeled {
            id: waiting
            objectName: "appleHealthWaiting"
            visible: health.enabled && health.pendingCount >= 1
            text: qsTr("Waiting for Apple Health")
            value: health.pendingText
        }
        VelmoraSettingsDivider { visible: waiting.visible; width: parent.width }
        VelmoraSettingsButton {
            id: retry
            objectName: "appleHealthRetry"
            visible: waiting.visible
            enabled: !health.retrying
            text: health.retrying ? qsTr("Saving to Apple Health…") : qsTr("Try again")
            onClicked: health.retryPending()
            label: Component {
                Row {
                    spacing: 8
                    DeskText {
                        objectName: "appleHealthRetryTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "label"
                        color: Desk.sun
                        text: retry.text
                    }
                    Basic.BusyIndicator {
                        objectName: "appleHealthRetrySpinner"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: health.retrying
                        running: visible
                        width: 16
                        height: 16
                        Accessible.name: qsTr("Saving to Apple Health")
                    }
                }
            }
        }
    }

    VelmoraSettingsStatus {
        objectName: "appleHealthError"
        visible: health.lastError !== ""
        text: health.lastError
    }
}
