pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tarvik.Design
import Tarvik.Feedback
import Tarvik.Shell
import Tarvik.Updates
import Tarvik.Links

// The main window ("main"): the rider root view over the process's rider accounts, at least
// 1280 × 820 of content where the screen has room for it (MainWindowFit clamps the minimum and
// the first size to the screen and centres the window), tinted with the brand colour. The feedback window ("feedback") is made
// on request and built afresh each time it opens; opening either brings an open one forward.
ApplicationWindow {
    id: window

    // The rider accounts of the process (RiderAccounts).
    required property QtObject accounts

    objectName: "mainWindow"
    title: "tarvik"
    visible: true
    color: VelmoraPalette.canvas
    palette.highlight: VelmoraPalette.brand

    property Window feedback: null

    // Opens the window of that identifier ("main" or "feedback"), or brings it forward.
    function openWindow(identifier) {
        if (identifier === "main") {
            MainWindowFit.bringForward(window)
            return window
        }
        if (identifier === "feedback") {
            if (!feedback)
                feedback = feedbackWindow.createObject(null, { accounts: window.accounts })
            feedback.show()
            feedback.raise()
            feedback.requestActivate()
            return feedback
        }
        return null
    }

    // Back to full screen when the window was at the last quit.
    Component.onCompleted: {
        MainWindowFit.place(window)
        DeskFullScreen.launch(window)
    }

    Component {
        id: feedbackWindow
        FeedbackWindow {
            onClosing: {
                window.feedback = null
                destroy()
            }
        }
    }

    // Tab into a scroll view brings the focused control into view.
    DeskFocusScroll {}

    // The menu bar's commands: they bring the main window forward first, then ask the home.
    DesktopCommands {
        id: commands
        accounts: window.accounts
        onOpenWindow: (identifier) => window.openWindow(identifier)
        onOpenLink: (url) => DeskLinks.open(url)
    }

    // "Check for Updates…" over the app's one updater.
    DesktopUpdateCommands {
        id: updateCommands
        updater: DeskUpdates.updater
        onOpenWindow: (identifier) => window.openWindow(identifier)
    }

    // A menu of the bar in the bar's colours: opened over a dark screen it is dark too, and a
    // disabled item reads as one. A click beside it closes it and reaches nothing beneath; the
    // bar itself stays in reach, so pointing at another title opens that menu.
    component BarMenu: Menu {
        id: barMenu
        DeskPopupLayer.covers: true
        DeskPopupLayer.spares: window.menuBar
        // Escape leaves the bar at rest: no title marked, and the next click on one opens its
        // menu. (The bar takes a menu closed while the pointer is on its title for a click on
        // that title, and would take the next click for closing it again.)
        closePolicy: Popup.CloseOnPressOutside
        Shortcut {
            sequence: "Escape"
            enabled: barMenu.opened
            onActivated: {
                const title = window.barTitle(barMenu)
                if (title)
                    title.enabled = false
                barMenu.close()
                if (title)
                    title.enabled = true
            }
        }
        palette.base: window.menuBar.palette.base
        palette.window: window.menuBar.palette.window
        palette.windowText: window.menuBar.palette.windowText
        palette.mid: window.menuBar.palette.mid
        palette.active.text: window.menuBar.palette.text
        palette.inactive.text: window.menuBar.palette.text
        palette.disabled.text: bar.mutedInk
    }

    // The title of that menu in the bar.
    function barTitle(menu) {
        for (let i = 0; i < window.menuBar.count; ++i) {
            const title = window.menuBar.itemAt(i)
            if (title && title.menu === menu)
                return title
        }
        return null
    }

    menuBar: MenuBar {
        id: bar
        objectName: "menuBar"
        // In the window's own colours, light or dark; over the screens that are always dark
        // (sign-in, onboarding, a ride's riding display) dark too, as the rest of the window then is.
        readonly property bool dark: riderRoot.darkScreen
        palette.button: dark ? DarkDesk.paletteCanvas : VelmoraPalette.canvas
        palette.buttonText: dark ? DarkDesk.paletteInk : VelmoraPalette.ink
        palette.window: dark ? DarkDesk.paletteSurface : VelmoraPalette.surface
        palette.windowText: dark ? DarkDesk.paletteInk : VelmoraPalette.ink
        // The titles and menu items draw in the text role, the open menus on the base role: both
        // set, so a menu never shows the bar's light text on a light page.
        palette.text: dark ? DarkDesk.paletteInk : VelmoraPalette.ink
        palette.base: dark ? DarkDesk.paletteSurface : VelmoraPalette.surface
        palette.mid: dark ? DarkDesk.paletteSeparator : VelmoraPalette.separator
        // The ink of a disabled menu item.
        readonly property color mutedInk: dark ? DarkDesk.paletteMuted : VelmoraPalette.muted
        // Each title is in the Tab order and opens its menu from Space, Return and the assistive
        // press, as from a click.
        delegate: MenuBarItem {
            id: title
            focusPolicy: Qt.TabFocus
            Accessible.name: title.text
            Accessible.onPressAction: title.triggered()
            Keys.onReturnPressed: title.triggered()
            Keys.onEnterPressed: title.triggered()
        }
        BarMenu {
            id: appMenu
            objectName: "appMenu"
            title: "tarvik"
            Action {
                objectName: "checkForUpdatesCommand"
                text: "Check for Updates\u2026"
                enabled: updateCommands.enabled
                onTriggered: updateCommands.checkForUpdates()
            }
            Action { objectName: "settingsCommand"; text: "Settings\u2026"; onTriggered: commands.settings() }
            MenuSeparator {}
            Action {
                objectName: "switchProfileCommand"
                text: "Switch Profile\u2026"
                enabled: commands.canSwitch
                onTriggered: commands.switchProfile()
            }
            Action {
                objectName: "addAccountCommand"
                text: "Add Account\u2026"
                enabled: commands.canSwitch
                onTriggered: commands.addAccount()
            }
            MenuSeparator {}
            // Quits the way closing the window does: the app delegate may ask first.
            Action {
                objectName: "quitCommand"
                text: "Quit tarvik"
                onTriggered: window.close()
            }
        }
        BarMenu {
            title: "File"
            Action {
                objectName: "newWorkoutCommand"
                text: "New Workout"
                enabled: commands.canCreate
                onTriggered: commands.newWorkout()
            }
        }
        BarMenu {
            title: "View"
            Action {
                objectName: "zoomInCommand"
                text: "Zoom In"
                enabled: DeskZoom.canZoomIn
                onTriggered: DeskZoom.zoomIn()
            }
            Action {
                objectName: "zoomOutCommand"
                text: "Zoom Out"
                enabled: DeskZoom.canZoomOut
                onTriggered: DeskZoom.zoomOut()
            }
            Action {
                objectName: "resetSizeCommand"
                text: "Reset Size"
                enabled: !DeskZoom.isAutomatic
                onTriggered: DeskZoom.resetLevel()
            }
            MenuSeparator {}
        }
        BarMenu {
            title: "Help"
            Action { text: "tarvik Help"; onTriggered: commands.help() }
            Action { objectName: "feedbackCommand"; text: "Submit Feedback\u2026"; onTriggered: commands.feedback() }
            Action { text: "Email tarvik"; onTriggered: commands.email() }
            MenuSeparator {}
            Action { text: "Privacy Policy"; onTriggered: commands.privacy() }
        }
    }
    // The menu items' keys, for the whole window: a shortcut given to an item of a menu bar menu
    // only counts once that menu has been opened. A disabled item's key does nothing.
    Shortcut { sequence: "Ctrl+,"; onActivated: commands.settings() }
    Shortcut { sequence: "Ctrl+Shift+R"; enabled: commands.canSwitch; onActivated: commands.switchProfile() }
    // Ctrl+Q from the feedback window too: the question shows here, brought forward.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: {
            if (!window.active)
                MainWindowFit.bringForward(window)
            window.close()
        }
    }
    Shortcut { sequence: "Ctrl+N"; enabled: commands.canCreate; onActivated: commands.newWorkout() }
    Shortcut { sequence: "Ctrl++"; enabled: DeskZoom.canZoomIn; onActivated: DeskZoom.zoomIn() }
    // Ctrl+= zooms in too, as the key beside the minus key without Shift.
    Shortcut { sequence: "Ctrl+="; enabled: DeskZoom.canZoomIn; onActivated: DeskZoom.zoomIn() }
    Shortcut { sequence: "Ctrl+-"; enabled: DeskZoom.canZoomOut; onActivated: DeskZoom.zoomOut() }
    Shortcut { sequence: "Ctrl+0"; enabled: !DeskZoom.isAutomatic; onActivated: DeskZoom.resetLevel() }

    // Everything the window shows, at the interface zoom of its display.
    DeskZoomRoot {
        id: zoomRoot
        anchors.fill: parent
        RiderRootView {
            id: riderRoot
            anchors.centerIn: parent
            width: Math.max(parent.width, 1280)
            height: Math.max(parent.height, 820 - (window.menuBar ? window.menuBar.height : 0))
            accounts: window.accounts
        }
    }

    // A link this desktop could not open, over everything, to copy.
    DeskUnopenedLink {
        anchors.fill: parent
    }
}
