pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Events
import Tarvik.RideScreen
import Tarvik.Shell
import Tarvik.Settings
import Tarvik.Courses
import Tarvik.Devices
import Tarvik.Library
import Tarvik.RidePage
import Tarvik.Editor
import Tarvik.SignIn
import Tarvik.Integrations
import Tarvik.History
import Tarvik.Calendar
import Tarvik.Home
import Tarvik.Clubs
import Tarvik.Hosting
import Tarvik.Account

// The opened rider's home: the start-up problem's banner while there is one, the top bar over the
// page of the selected section, the in-window modal centre over both, and the quit question
// over everything while the app asks it.
Rectangle {
    id: home

    // The opened rider's app model.
    required property var appModel
    // The process's rider accounts, for the rider's name and avatar.
    property QtObject accounts: null
    // The warm-up ride of the first-ride onboarding, or null.
    property QtObject rideWarmUp: null
    // Where the top bar publishes the rider's avatar (RiderHomeAvatarKey), and whether the rider's
    // arrival is landing on it.
    property RiderHomeAvatarKey homeAvatarKey: null
    property bool arrivalLands: false
    // The home lies beneath the first-ride onboarding, carrying the warm-up's ride.
    property bool beneathOnboarding: false
    // The home's content is ready to be revealed: the library's first answer and a warm
    // history, or the time limit of the home's readiness.
    readonly property bool appReady: logic.appReady
    readonly property alias homeLogic: logic
    // The ride screen over the home shows its riding display, which is drawn dark whatever the
    // app's appearance (its loading cover too); its other screens follow the appearance.
    readonly property bool darkScreen: rideLayer !== null && rideLayer.showingActiveRide
                                       && rideLayer.rideScreen !== null && rideLayer.rideScreen.screen === "riding"
    // What the home's sign-in links show (DeskSignInLink.signIn).
    readonly property alias signIn: signInCover.center

    objectName: "homeView"
    color: Desk.bg

    DesktopHomeLogic {
        id: logic
        objectName: "desktopHomeLogic"
        appModel: home.appModel
        accounts: home.accounts
        beneath: home.beneathOnboarding
    }
    // The history section's list and ride pages, kept while the rider is on other sections.
    DesktopHistoryLogic {
        id: historyLogic
        appModel: home.appModel
        // "Ride again" opens the workout's preview in the library.
        library: logic.library
        // A ride joined on another computer finds its event in the home's events store.
        social: logic.social
        onRideAgain: home.shell.select("Library")
    }
    readonly property var shell: logic.shell
    readonly property var rideLayer: logic.rideLayer
    // The first ride's warm-up opened over the home: beneath it only the background is drawn.
    readonly property bool firstRideCoversHome: rideLayer !== null && rideLayer.coversHome
    // The 3D world view for the ride stage, when the app has one.
    property Component worldView: null

    // The first ride's stage carries on the warm-up's world; set before the layer appears.
    onRideWarmUpChanged: if (rideLayer) rideLayer.warmUp = rideWarmUp
    Component.onCompleted: if (rideLayer) { rideLayer.warmUp = rideWarmUp; rideLayer.appear() }

    // What the menu bar and the top bar's items ask of the home.
    Connections {
        target: DeskNotifications
        function onOpenDesktopSettings(pane) {
            if (!home.shell)
                return
            home.shell.select("Settings")
            if (pane !== "")
                home.shell.settingsPane = pane
        }
        function onOpenDesktopNewWorkout() {
            if (!home.shell)
                return
            home.shell.clearCourseStep()
            if (logic.editor)
                logic.editor.newWorkout()
        }
        function onOpenDesktopUpdates() {
            if (!home.shell)
                return
            home.shell.select("Settings")
            home.shell.settingsPane = "updates"
        }
        function onReturnToVelmoraRide() {
            if (home.rideLayer)
                home.rideLayer.returnToRide()
        }
    }
    // The ride takes the window into full screen while it shows and leaves only a full screen
    // it made; a window that arrives while the ride shows goes into full screen then.
    readonly property var hostWindow: Window.window
    onHostWindowChanged: if (hostWindow && rideLayer && rideLayer.showingActiveRide) DeskFullScreen.enterForRide(hostWindow)
    Connections {
        target: home.rideLayer
        function onShowingChanged() {
            if (!home.hostWindow)
                return
            if (home.rideLayer.showingActiveRide)
                DeskFullScreen.enterForRide(home.hostWindow)
            else
                DeskFullScreen.leaveAfterRide(home.hostWindow)
        }
    }
    // A layer over the page (the course step, a dialog, the ride, a cover) takes every click,
    // hover and wheel over it: what it covers is disabled meanwhile. A mouse area in the layer is
    // not enough: a tap handler in one of its lists only watches a press, and the list lets the
    // press go on down (a course card's click also opened the preview of the library card
    // beneath).
    readonly property bool coveredByDialog: logic.modal.showing || signInCover.covering || ftpCover.visible
                                            || quitCover.visible
    onCoveredByDialogChanged: if (!coveredByDialog) keysBack.restart()
    readonly property bool courseStepCovered: rideLayerItem.shown || coveredByDialog
    readonly property bool pageCovered: courseStepLoader.active || courseStepCovered

    // The clubs hook of the top bar's friends card: opens the clubs page on the given club.
    QtObject {
        id: clubsHook
        readonly property QtObject social: logic.social
        function open(clubID) { logic.openClub(clubID ? clubID : "") }
    }

    // A problem of the rider's start-up, above everything of the home but the ride layer and the
    // dialogs over the window: modals and the sign-in cover leave it in view.
    HomeStartupBanner {
        id: startupBanner
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: implicitHeight
        appModel: home.appModel
        enabled: !rideLayerItem.shown && !ftpCover.visible && !quitCover.visible
    }

    // The library and the events lie on the daylight backdrop, from under the top bar down;
    // every other section on the plain background.
    DeskDaylight {
        objectName: "homeDaylight"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.top
        anchors.bottom: parent.bottom
        visible: !home.firstRideCoversHome && home.shell !== null && (home.shell.section === "Library" || home.shell.section === "Events")
    }

    DesktopTopBar {
        id: topBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: startupBanner.bottom
        height: 64
        visible: !home.firstRideCoversHome
        enabled: !home.pageCovered
        logic: logic
        selected: home.shell ? home.shell.section : "Library"
        hasActiveRide: logic.hasActiveRide
        rideStatus: logic.rideStatus
        accounts: home.accounts
        homeAvatarKey: home.homeAvatarKey
        arrivalLands: home.arrivalLands
        friendsStore: home.appModel ? home.appModel.friendsStore : null
        clubs: clubsHook
        offersFriendsSettings: true
        onFriendsSettingsRequested: {
            home.shell.select("Settings")
            home.shell.settingsPane = "friends"
        }
        fullScreen: home.Window.window !== null && home.Window.window.visibility === Window.FullScreen
        onSelect: (section) => home.shell.select(section)
        onFocusSearch: logic.focusLibrarySearch()
        onReturnToRide: home.rideLayer.returnToRide()
        onQuit: logic.askQuit()
    }

    // The selected section's page; sections whose pages are not built yet show the kit's
    // coming-soon page. It is let go while the ride covers it, and built again from its models,
    // which keep what the rider left, when the ride is put away: the library's cards held 20 to
    // 25 MB beneath a ride, whose world on a software GPU has none to spare.
    DeskLoader {
        id: page
        objectName: "sectionPage"
        active: !rideLayerItem.covers && !home.firstRideCoversHome
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        enabled: !home.pageCovered
        readonly property string section: home.shell ? home.shell.section : "Library"
        sourceComponent: section === "Library" && logic.library ? libraryPage
                       : section === "Devices" ? devices
                       : section === "Calendar" ? calendarPage
                       : section === "History" ? historyPage
                       : section === "Editor" && logic.editor ? editorPage
                       : section === "Settings" ? settingsPage
                       : section === "Events" ? (DeskComingSoon.isClosed("events") ? eventsSoon : eventsPage)
                       : section === "Clubs" ? (DeskComingSoon.isClosed("clubs") ? clubsSoon : clubsPage)
                       : comingSoon
        Component {
            id: comingSoon
            DeskComingSoonPage { section: page.section.toLowerCase() }
        }
        // The settings section opens on the pane the shell names, Account otherwise.
        Component {
            id: settingsPage
            SettingsView {
                appModel: home.appModel
                accounts: home.accounts
                opening: home.shell && home.shell.settingsPane ? home.shell.settingsPane : ""
                // The home's (the page's own `logic` would shadow the home's).
                modal: home.homeLogic.modal
                notifications: DeskNotifications
                zoom: DeskZoom
                accountPane: Component {
                    DesktopAccountView {
                        appModel: home.appModel
                        riders: home.accounts
                        // Its dialogs dim the whole window, as every other one does.
                        modalCenter: home.homeLogic.modal
                        ridingCard: Component { DeskRidingCard { appModel: home.appModel } }
                    }
                }
            }
        }
        Component {
            id: eventsPage
            // `home` here is the page's own property: the home's logic goes in by its id.
            DesktopEventsView { home: logic }
        }
        Component {
            id: clubsPage
            DesktopClubsView { home: logic }
        }
        // A section the build ships closed: its own page over the sample lists, behind the card.
        Component {
            id: eventsSoon
            DeskComingSoonPage {
                section: "events"
                social: logic.comingSoonPreview
                preview: Component { DesktopEventsView { home: logic } }
            }
        }
        Component {
            id: clubsSoon
            DeskComingSoonPage {
                section: "clubs"
                social: logic.comingSoonPreview
                preview: Component { DesktopClubsView { home: logic } }
            }
        }
        Component {
            id: calendarPage
            DesktopCalendarView {
                appModel: home.appModel
                // The home's library (the page's own `logic` would shadow the home's).
                library: home.homeLogic.library ? home.homeLogic.library.page : null
                libraryHost: home.homeLogic.library
                social: home.homeLogic.social
                modal: home.homeLogic.modal
            }
        }
        Component {
            id: historyPage
            RideHistoryView {
                screen: historyLogic.screen
                modal: logic.modal
                browsesWorkouts: true
                onBrowseWorkouts: home.shell.select("Library")
                Component.onCompleted: historyLogic.screen.selected = true
                Component.onDestruction: historyLogic.screen.selected = false
            }
        }
        Component {
            id: libraryPage
            DesktopLibraryView { page: logic.library.page; modal: logic.modal }
        }
        // The editor over the host's session; without one the section opens a new workout. The
        // page's ends reach the host after the page's own handlers are done.
        Component {
            id: editorPage
            Rectangle {
                color: Desk.bg
                Component.onCompleted: if (!logic.editor.hasSession) logic.editor.showNew()
                Repeater {
                    model: logic.editor.page ? [logic.editor.page] : []
                    DesktopWorkoutEditor {
                        required property var modelData
                        width: parent ? parent.width : 0
                        height: parent ? parent.height : 0
                        page: modelData
                        modal: logic.modal
                        // Kept, not followed: while this editor waits to be deleted after a save
                        // its model data is already gone.
                        Component.onCompleted: page = page
                        onSaved: logic.editorPageSaved()
                        onClosed: logic.editorPageClosed()
                        onBack: logic.editorPageBack()
                    }
                }
            }
        }
        Component {
            id: devices
            DesktopDevicesPage { appModel: home.appModel; deskModal: logic.modal }
        }
    }

    // The course step takes the place of the top bar and the page; its start begins the ride.
    DeskLoader {
        id: courseStepLoader
        objectName: "courseStepLoader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: startupBanner.bottom
        anchors.bottom: parent.bottom
        active: home.shell !== null && home.shell.hasCourseStep && !home.firstRideCoversHome
        enabled: !home.courseStepCovered
        sourceComponent: DesktopCourseStepHost {
            shell: home.shell
            appModel: home.appModel
            onStarted: home.rideLayer.startCourseStep()
        }
    }

    // The editor host's questions: a request that would replace an unsaved draft, and a rider
    // switch while the draft has unsaved changes.
    DeskModalPresenter {
        center: logic.modal
        presented: logic.editor !== null && (logic.editor.askingDraft || logic.editor.askingSwitch)
        onCloseRequested: logic.editor.keep()
        dialog: Component {
            DeskConfirmDialog {
                objectName: "editorQuestion"
                height: implicitHeight
                title: logic.editor ? logic.editor.questionTitle : ""
                message: logic.editor ? logic.editor.questionMessage : ""
                keepTitle: logic.editor ? logic.editor.questionKeep : ""
                confirmTitle: qsTr("Discard")
                destructive: true
                onKeep: logic.editor.keep()
                onConfirm: logic.editor.discard()
            }
        }
    }
    // The earlier-rides question of a newly connected Strava.
    StravaEarlierRidesPrompt { appModel: home.appModel; modal: logic.modal }
    // A ride to host, handed by the events or clubs page.
    DeskModalPresenter {
        center: logic.modal
        presented: logic.hasHostDraft
        onCloseRequested: logic.closeHostDraft()
        dialog: Component {
            DeskHostRideSheet {
                home: logic
            }
        }
    }
    DeskModalLayer {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: startupBanner.bottom
        anchors.bottom: parent.bottom
        center: logic.modal
    }

    // The ride, over the pages; put away it stays mounted while the ride is busy, so the ride
    // keeps running and comes back as it was.
    Item {
        id: rideLayerItem
        objectName: "rideLayer"
        anchors.fill: parent
        readonly property bool shown: home.rideLayer !== null && home.rideLayer.showingActiveRide
        // Shown and faded in: nothing beneath shows through.
        readonly property bool covers: shown && opacity === 1
        visible: home.rideLayer !== null && home.rideLayer.hasLayer && opacity > 0
        opacity: shown ? 1 : 0
        enabled: shown
        Accessible.ignored: !shown
        // Shown, the ride is the controller's layer: nothing of the home beneath can be reached.
        readonly property int controllerLayer: shown ? 1 : 0
        // The first ride carries on the onboarding's warm-up, which the layer comes up over as
        // onboarding leaves: it takes the window at once, black until the ride's stage lays its
        // loading still, so the pages beneath never show between the two.
        readonly property bool takesOverWarmUp: home.rideLayer !== null && home.rideLayer.warmUp !== null && !home.rideLayer.warmUp.leaving
        Behavior on opacity { enabled: !Appearance.reduceMotion && !rideLayerItem.takesOverWarmUp; NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
        Rectangle { anchors.fill: parent; color: rideLayerItem.takesOverWarmUp ? "black" : Desk.bg; visible: rideLayerItem.shown }
        // Keeps the pointer off the home beneath; the keys are the ride's.
        MouseArea { property bool pointerOnly: true; anchors.fill: parent; enabled: rideLayerItem.shown; hoverEnabled: true }
        // The keys come back to the ride screen whenever what lay over it closes (the quit
        // question, a link's card, a dialog), whichever way it closes: a cover that held them
        // kept them hidden (Space and M reached nothing, Return its hidden button), or left them
        // with an item that merely holds the ride, where no key of the ride acts and Tab steps
        // onto the first card's menu.
        readonly property Item keysHolder: Window.activeFocusItem
        onKeysHolderChanged: keysBack.restart()
        onShownChanged: keysBack.restart()
        Connections {
            target: rideLayerItem.keysHolder
            function onVisibleChanged() { keysBack.restart() }
        }
        // The keys are nowhere the rider sees: with no item, a hidden one, or one the ride lies in.
        function keysLost() {
            const holder = keysHolder
            if (holder === null || !holder.visible)
                return true
            for (let at = rideLayerItem; at; at = at.parent) {
                if (at === holder)
                    return true
            }
            return false
        }
        // A timer of the layer's own: the keys move once the change that dropped them is done.
        Timer {
            id: keysBack
            interval: 0
            onTriggered: {
                const screen = rideScreens.itemAt(0)
                if (screen && rideLayerItem.shown && !home.coveredByDialog && rideLayerItem.keysLost())
                    screen.forceActiveFocus()
            }
        }
        // A new ride screen model is a new view.
        Repeater {
            id: rideScreens
            model: home.rideLayer && home.rideLayer.rideScreen ? [home.rideLayer.rideScreen] : []
            delegate: RideExecutionView {
                id: rideView
                required property var modelData
                width: rideLayerItem.width
                height: rideLayerItem.height
                ride: modelData
                worldView: home.worldView
                devicesView: rideDevices
                // The finished ride ends on its ride page.
                summaryView: Component {
                    RideSummaryScreen { appModel: home.appModel; ride: rideView.ride }
                }
                focus: rideLayerItem.shown
            }
        }
        // The ride's devices detour: the devices page with a way back to the ride, and the
        // detour's own modal centre, which the ride screen hands it.
        Component {
            id: rideDevices
            DesktopDevicesPage { appModel: home.appModel }
        }
        Text {
            objectName: "openingLiveRide"
            anchors.centerIn: parent
            visible: home.rideLayer !== null && home.rideLayer.openingText !== ""
            text: home.rideLayer ? home.rideLayer.openingText : ""
            color: Desk.ink2
        }
    }

    // The sign-in page over the home, while a page's sign-in link asks for it.
    DeskSignInCover {
        id: signInCover
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: startupBanner.bottom
        anchors.bottom: parent.bottom
        sync: home.appModel ? home.appModel.velmoraSync : null
    }

    // The FTP a finished test ride suggests, over the window until the rider keeps or uses it;
    // the scrim takes every click and hover and does not close it.
    Item {
        id: ftpCover
        objectName: "ftpTestCover"
        anchors.fill: parent
        visible: home.rideLayer !== null && home.rideLayer.offersFTPTest
        // While it asks, the controller reaches only its buttons.
        readonly property int controllerLayer: 10
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.55)
            MouseArea {
                objectName: "ftpTestScrim"
                // Keeps the pointer off the home; the test's own controls take the keys.
                property bool pointerOnly: true
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
                onWheel: (wheel) => wheel.accepted = true
            }
        }
        DeskLoader {
            anchors.centerIn: parent
            active: ftpCover.visible
            sourceComponent: DesktopFTPTestDialog {
                result: home.rideLayer.ftpTestResult
                currentFTP: home.rideLayer.currentFTP
                onSaveRequested: (watts) => saved(home.rideLayer.saveFTP(watts))
                onClose: home.rideLayer.closeFTPTest()
                Component.onCompleted: forceActiveFocus()
            }
        }
    }

    // "Done for today?" while the app delegate asks it.
    Item {
        id: quitCover
        objectName: "quitCover"
        anchors.fill: parent
        visible: logic.confirmingQuit
        // While it asks, the controller reaches only its two buttons.
        readonly property int controllerLayer: 10
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.5)
            MouseArea {
                objectName: "quitCoverArea"
                // A backdrop: Escape cancels the question.
                property bool pointerOnly: true
                anchors.fill: parent
                hoverEnabled: true
                onClicked: logic.cancelQuit()
            }
        }
        Item {
            anchors.centerIn: parent
            width: quitDialog.width
            height: quitDialog.height
            // Black at 45 %, blurred by 40 and 16 down, as every dialog casts.
            DeskShadow {
                objectName: "quitShadow"
                anchors.fill: parent
                anchors.margins: -spread
                color: Qt.rgba(0, 0, 0, 0.45)
                radius: 40
                cornerRadius: 18
                offsetY: 16
            }
            DeskQuitDialog {
                id: quitDialog
                radius: 18
                hasActiveRide: logic.hasActiveRide
                message: logic.quitMessage
                onCancel: logic.cancelQuit()
                onQuit: logic.quit()
            }
            MouseArea { property bool pointerOnly: true; anchors.fill: parent; z: -1 }
        }
        DeskCoverKeys {
            cover: quitCover
            holder: quitDialog
            shown: quitCover.visible
        }
    }
}
