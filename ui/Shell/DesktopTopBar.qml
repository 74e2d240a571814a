pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.Shell
import Tarvik.Devices
import Tarvik.Updates
import Tarvik.Friends

// The 64-point strip across the top of the home: the word mark, the section tabs, and at the
// trailing end "Return to ride" while a ride runs, the settings and quit icons and the rider's
// avatar. It owns no model: every choice goes out through its signals.
Item {
    id: bar

    // The selected section ("Library", ...), as the shell model names it.
    required property string selected
    required property var logic
    property bool hasActiveRide: false
    property string rideStatus: ""
    property bool fullScreen: false
    // The process's rider accounts, for the avatar; the arrival animation lands on it.
    property QtObject accounts: null
    property bool arrivalLands: false
    // Where the avatar publishes its bounds (RiderHomeAvatarKey), or null.
    property RiderHomeAvatarKey homeAvatarKey: null
    // The rider's friends store and the home's clubs hook; the friends chip shows only with a hook.
    property FriendsStore friendsStore: null
    property var clubs: null
    // The friends card and panel offer the friends privacy settings (`friendsSettingsRequested`).
    property bool offersFriendsSettings: false
    // The app's updater, for the update item; none in a build without updates.
    property QtObject updater: DeskUpdates.updater

    signal select(string section)
    signal friendsSettingsRequested()
    signal focusSearch()
    signal returnToRide()
    signal quit()

    objectName: "desktopTopBar"
    implicitHeight: 64
    // Where the update item goes.
    readonly property alias updateSlot: updateSlot

    // Only carriers of the search shortcuts; neither shows nor is read.
    Shortcut { sequences: ["Ctrl+2", "Ctrl+F"]; onActivated: bar.focusSearch() }
    Shortcut { sequence: "Ctrl+1"; onActivated: bar.select("Library") }
    Shortcut { sequence: "Ctrl+3"; onActivated: bar.select("History") }
    Shortcut { sequence: "Ctrl+4"; onActivated: bar.select("Settings") }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.fullScreen ? 36 : 92
        anchors.rightMargin: 36
        spacing: 12

        DesktopBarLogo {
            Layout.rightMargin: 10
            markHeight: 25
        }
        Row {
            spacing: 2
            Repeater {
                model: ["Library", "Events", "Clubs", "Calendar", "History"]
                delegate: DesktopBarItem {
                    required property string modelData
                    objectName: "tab" + modelData
                    section: modelData
                    on: bar.selected, bar.logic.isLit(modelData)
                    // Read again when the section or the editor's draft changes.
                    badge: bar.selected, bar.logic.hasDraft, bar.logic.showsDraft(modelData)
                    status: bar.selected, bar.logic.hasDraft, bar.logic.itemStatus(modelData)
                    onClicked: bar.select(modelData)
                }
            }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8; implicitHeight: 1 }
        DeskButton {
            objectName: "returnToRide"
            visible: bar.hasActiveRide
            title: qsTr("Return to ride")
            icon: "play"
            label: qsTr("Return to ride")
            kind: "primary"
            size: 36
            help: qsTr("Return to ride (%1)").arg(bar.rideStatus)
            Accessible.description: bar.rideStatus
            onAction: bar.returnToRide()
        }
        DeskFriendsChipButton {
            visible: bar.clubs !== null && bar.friendsStore !== null
            store: bar.clubs !== null ? bar.friendsStore : null
            clubs: bar.clubs
            offersSettings: bar.offersFriendsSettings
            onSettingsRequested: bar.friendsSettingsRequested()
        }
        DeskDevicesPill {
            id: pill
            appModel: bar.logic.appModel
            onClicked: bar.select("Devices")
            Rectangle {
                objectName: "devicesRing"
                visible: bar.selected === "Devices"
                anchors.fill: parent
                radius: 10
                color: "transparent"
                border.color: Desk.sun
                border.width: 1.5
            }
        }
        // The update item's place: shown by the updates while an update downloads, is prepared
        // or is ready.
        Item {
            id: updateSlot
            objectName: "barUpdateSlot"
            implicitWidth: updateItem.implicitWidth
            implicitHeight: 36
            visible: updateItem.shown
            DesktopUpdateItem {
                id: updateItem
                updater: bar.updater
            }
        }
        DesktopBarIcon {
            objectName: "barSettings"
            iconName: "settings"
            label: "Settings"
            on: bar.selected === "Settings"
            onAction: bar.select("Settings")
        }
        DesktopBarIcon {
            objectName: "barQuit"
            iconName: "quit"
            label: "Quit"
            onAction: bar.quit()
        }
        DesktopProfileItem {
            accounts: bar.accounts
            arrivalLands: bar.arrivalLands
            homeAvatarKey: bar.homeAvatarKey
        }
    }

    Rectangle {
        objectName: "barLine"
        visible: bar.selected !== "Library"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Desk.line
    }
}
