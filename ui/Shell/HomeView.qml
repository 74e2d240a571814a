import QtQuick
import Tarvik.Design
import Tarvik.RideScreen
import Tarvik.Shell

// The opened rider's home: the top bar over the page of the selected section, the in-window
// modal centre over both, and the quit question over everything while the app asks it.
Rectangle {
    id: home

    // The opened rider's app model.
    required property var appModel
    // The process's rider accounts, for the rider's name and avatar.
    property QtObject accounts: null
    // The warm-up ride of the first-ride onboarding, or null.
    property QtObject rideWarmUp: null
    // The home's content is ready to be revealed.
    readonly property bool appReady: true
    readonly property alias homeLogic: logic

    objectName: "homeView"
    color: Desk.bg

    DesktopHomeLogic {
        id: logic
        objectName: "desktopHomeLogic"
        appModel: home.appModel
        accounts: home.accounts
    }
    readonly property var shell: logic.shell

    // The interface zoom commands.
    Shortcut { sequences: ["Ctrl++", "Ctrl+="]; onActivated: DeskZoom.zoomIn() }
    Shortcut { sequence: "Ctrl+-"; onActivated: DeskZoom.zoomOut() }
    Shortcut { sequence: "Ctrl+0"; onActivated: DeskZoom.resetLevel() }

    DesktopTopBar {
        id: topBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 64
        logic: logic
        selected: home.shell ? home.shell.section : "Library"
        hasActiveRide: logic.hasActiveRide
        riderInitials: logic.riderInitials
        fullScreen: home.Window.window !== null && home.Window.window.visibility === Window.FullScreen
        onSelect: (section) => home.shell.select(section)
        onFocusSearch: home.shell.select("Library")
        onReturnToRide: home.shell.rideShowing = true
        onQuit: logic.askQuit()
    }

    // The selected section's page; sections whose pages are not built yet show the kit's
    // coming-soon page.
    Loader {
        id: page
        objectName: "sectionPage"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        readonly property string section: home.shell ? home.shell.section : "Library"
        sourceComponent: comingSoon
        Component {
            id: comingSoon
            DeskComingSoonPage { section: page.section.toLowerCase() }
        }
    }

    DeskModalLayer {
        anchors.fill: parent
        center: logic.modal
    }

    // "Done for today?" while the app delegate asks it.
    Item {
        objectName: "quitCover"
        anchors.fill: parent
        visible: logic.confirmingQuit
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.5)
            MouseArea {
                objectName: "quitCoverArea"
                anchors.fill: parent
                hoverEnabled: true
                onClicked: logic.cancelQuit()
            }
        }
        Rectangle {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 16
            width: quitDialog.width
            height: quitDialog.height
            radius: 18
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        Item {
            anchors.centerIn: parent
            width: quitDialog.width
            height: quitDialog.height
            DeskQuitDialog {
                id: quitDialog
                radius: 18
                hasActiveRide: logic.hasActiveRide
                message: logic.quitMessage
                onCancel: logic.cancelQuit()
                onQuit: logic.quit()
            }
            MouseArea { anchors.fill: parent; z: -1 }
        }
        onVisibleChanged: if (visible) quitDialog.forceActiveFocus()
    }
}
