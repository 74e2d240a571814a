pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Updates
import Tarvik.Settings
import Tarvik.Friends
import Tarvik.Integrations
import Tarvik.Help

// The settings page of the main window: its title, one tab per offered pane, and the page of the
// selected pane under them. A page lives while its pane is selected.
Rectangle {
    id: view

    required property var appModel
    // The pane to open on (a case name such as "updates"); empty opens Account.
    property string opening: ""
    property QtObject accounts: null
    // The window's dialog host, for the panes that raise sheets.
    property var modal: null
    // What the shell hands in: the Account pane, the app's requests for a pane (the menu's and the
    // ride view's) and the interface zoom tracker the Display pane shows.
    property Component accountPane: null
    property QtObject notifications: null
    property DeskZoomController zoom: null
    readonly property alias logic: settings

    objectName: "settingsView"
    color: Desk.bg

    SettingsViewLogic {
        id: settings
        objectName: "settingsViewLogic"
        appModel: view.appModel
        opening: view.opening
    }

    // A pane asked for through the shell while the page is already shown (the friends panel's
    // privacy action) is followed too.
    onOpeningChanged: if (opening !== "") settings.pane = opening

    // While on screen, the menu's and the ride view's requests switch the pane.
    Connections {
        target: view.notifications
        function onOpenDesktopSettings(pane) { if (pane) settings.pane = pane }
        function onOpenDesktopUpdates() { settings.pane = "updates" }
    }

    DeskText {
        id: pageTitle
        objectName: "settingsViewTitle"
        x: 36
        y: 24
        text: qsTr("Settings")
        textStyle: "pageTitle"
        color: Desk.ink
    }
    Flickable {
        id: tabStrip
        anchors.top: pageTitle.bottom
        anchors.topMargin: 16
        x: 36
        width: parent.width - 72
        height: tabs.height
        contentWidth: tabs.width
        clip: true
        interactive: contentWidth > width
        Row {
            id: tabs
            spacing: 4
            Repeater {
                model: settings.panes
                DeskCategoryTab {
                    required property deskSettingsPaneTab modelData
                    objectName: "settingsTab." + modelData.name
                    title: modelData.title
                    on: settings.pane === modelData.name
                    count: 0
                    onClicked: settings.pane = modelData.name
                }
            }
        }
    }
    DeskLoader {
        id: pageLoader
        objectName: "settingsPaneLoader"
        anchors.top: tabStrip.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: settings.pane === "account" ? view.accountPane
                       : settings.pane === "zones" ? zonesPane
                       : settings.pane === "friends" ? privacyPane
                       : settings.pane === "integrations" ? integrationsPane
                       : settings.pane === "display" ? displayPane
                       : settings.pane === "sound" ? soundPane
                       : settings.pane === "updates" ? updatesPane
                       : settings.pane === "simulation" ? simulationPane
                       : helpPane
    }

    Component {
        id: zonesPane
        DesktopZonesView { appModel: view.appModel }
    }
    Component {
        id: privacyPane
        DeskLoader {
            sourceComponent: view.appModel && view.appModel.friendsStore ? privacyPage : null
            Component {
                id: privacyPage
                FriendsPrivacyView { store: view.appModel.friendsStore }
            }
        }
    }
    Component {
        id: integrationsPane
        IntegrationsView { appModel: view.appModel; modal: view.modal }
    }
    Component {
        id: displayPane
        DesktopDisplayView { zoom: view.zoom }
    }
    Component {
        id: soundPane
        DesktopSoundView { appModel: view.appModel }
    }
    Component {
        id: updatesPane
        DesktopUpdatesView { accounts: view.accounts }
    }
    Component {
        id: helpPane
        DesktopHelpView {}
    }
    // The Simulation page: the demo devices of the demo-device trainer service, on or off, and
    // whether simulated rides join the others on their course.
    Component {
        id: simulationPane
        VelmoraSettingsPage {
            objectName: "simulationPage"
            title: qsTr("Simulation")
            VelmoraSettingsSection {
                visible: settings.hasDemoDevices
                VelmoraSettingsToggle {
                    identifier: "settings.demoDevices"
                    text: qsTr("Demo devices")
                    enabled: !settings.demoLocked
                    checked: settings.demoEnabled
                    onToggled: (on) => settings.setDemoEnabled(on)
                }
                VelmoraSettingsDivider {}
                VelmoraSettingsToggle {
                    identifier: "settings.socialInSimulation"
                    text: qsTr("Ride with others in simulation")
                    checked: settings.socialInSimulation
                    onToggled: (on) => settings.setSocialInSimulation(on)
                }
                VelmoraSettingsDivider { visible: settings.demoError !== "" }
                VelmoraSettingsStatus {
                    objectName: "settings.demoError"
                    visible: settings.demoError !== ""
                    text: settings.demoError
                }
            }
        }
    }
}
