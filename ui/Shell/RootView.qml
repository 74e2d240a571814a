pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Shell
import Tarvik.SignIn
import Tarvik.Onboarding

// The window of an opened rider: loading, the account check, sign-in with the arrival after
// it, onboarding or the home, decided from the rider's model; the launch logo over all of it
// on its first showing. Made afresh for every model.
Item {
    id: root

    // The process's RiderAccounts; the view takes the model open right now and keeps it.
    required property QtObject accounts
    required property bool showsLaunchLogo
    // The rider root lays another layer over this one (the picker, the add-rider sign-in).
    property bool covered: false
    // Where the home's top bar publishes its avatar (RiderHomeAvatarKey), and whether the rider's
    // arrival is landing on it.
    property RiderHomeAvatarKey homeAvatarKey: null
    property bool arrivalLands: false
    // The home while it is loaded, null otherwise.
    readonly property HomeView shownHome: homeLoader.item as HomeView
    // The latest ready value of the layer on screen, read by the rider root view.
    readonly property bool appReady: logic.showsSignInScreen || logic.showsOnboarding
                                     || (logic.showsHome && shownHome !== null && shownHome.appReady)

    property bool launchLogoUp: showsLaunchLogo
    // The screen on show is one of those drawn dark whatever the app's appearance: sign-in,
    // onboarding, or the home under a riding ride screen.
    readonly property bool darkScreen: logic.showsSignInScreen || logic.showsOnboarding
                                       || (logic.showsHome && shownHome !== null && shownHome.darkScreen)
    // The home asks "Done for today?" over everything.
    readonly property bool asksQuit: logic.showsHome && shownHome !== null && shownHome.homeLogic.confirmingQuit

    objectName: "riderAppRoot"

    RootViewLogic {
        id: logic
        objectName: "rootViewLogic"
        accounts: root.accounts
        windowMinimized: root.Window.window !== null && root.Window.window.visibility === Window.Minimized
    }

    // The rider's lifecycle follows this view: it opens with it, follows the application's
    // state while it is there and stops syncing when it goes.
    Component.onCompleted: logic.appeared()
    Component.onDestruction: logic.disappeared()

    Rectangle {
        anchors.fill: parent
        color: VelmoraPalette.canvas
    }

    Item {
        id: content
        anchors.fill: parent
        visible: !logic.showsSignInScreen

        DeskLoader {
            id: homeLoader
            anchors.fill: parent
            active: content.visible && logic.showsHome
            // Beneath the onboarding the home carries the warm-up's ride and takes no input.
            enabled: logic.content !== "onboarding"
            sourceComponent: HomeView {
                appModel: logic.appModel
                accounts: root.accounts
                rideWarmUp: logic.warmUp
                beneathOnboarding: logic.content === "onboarding"
                homeAvatarKey: root.homeAvatarKey
                arrivalLands: root.arrivalLands
            }
        }

        Item {
            objectName: "loadingIndicator"
            anchors.fill: parent
            visible: logic.content === "loading"
            // One progress indicator to assistive tools, its text the label.
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Loading tarvik…"
            Column {
                anchors.centerIn: parent
                spacing: 14
                Item {
                    id: spinner
                    objectName: "loadingSpinner"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 28
                    height: 28
                    Rectangle {
                        anchors.fill: parent
                        radius: 14
                        color: "transparent"
                        border.width: 3
                        border.color: KitColors.withOpacity(VelmoraPalette.muted, 0.25)
                    }
                    Rectangle {
                        width: 8
                        height: 8
                        radius: 4
                        x: 10
                        y: 0
                        color: VelmoraPalette.brand
                    }
                    // Turns only while it can be seen: an unqualified `parent` here would be the
                    // root's, which stays visible, and would keep the window drawing for ever.
                    // It tells that work goes on, so it turns under reduced motion too.
                    RotationAnimation on rotation {
                        running: spinner.visible
                        from: 0
                        to: 360
                        duration: 1000
                        loops: Animation.Infinite
                    }
                }
                Text {
                    objectName: "loadingText"
                    Accessible.ignored: true
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Loading tarvik…"
                    textFormat: Text.PlainText
                    color: VelmoraPalette.muted
                    font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 15)
                }
            }
        }

        // The onboarding fades in and out over what lies beneath (the home with the first ride,
        // once the warm-up has started it); it stays made until it has faded out.
        DeskLoader {
            id: onboardingLayer
            objectName: "onboardingLayer"
            readonly property bool shown: content.visible && logic.showsOnboarding
            anchors.fill: parent
            active: shown || opacity > 0
            opacity: shown ? 1 : 0
            enabled: shown
            Behavior on opacity { enabled: TarvikMotion.animates; NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }
            onActiveChanged: if (!active) logic.onboardingGone()
            sourceComponent: DesktopOnboardingView { appModel: logic.appModel as AppModel; warmUp: logic.onboardingWarmUp as RideWarmUp }
        }
    }

    DeskLoader {
        anchors.fill: parent
        active: logic.showsSignInScreen
        sourceComponent: VelmoraSignInView {
            sync: logic.sync
            privateSession: logic.hasRiders
            covered: root.covered
            embedded: false
            launchLogoShowing: root.launchLogoUp
        }
    }

    DeskLoader {
        anchors.fill: parent
        active: logic.showsSignInArrival
        sourceComponent: DesktopSignInArrival {
            ready: logic.arrivalReady
            startsDark: false
            flareFrom: null
            buildsAfterCover: true
            onCovered: logic.arrivalCovered()
            onFinish: logic.arrivalFinished()
        }
    }

    DeskLoader {
        anchors.fill: parent
        active: root.launchLogoUp
        sourceComponent: LaunchLogoView {
            ready: logic.loaded
            greets: !logic.showsSignIn
            onFinish: root.launchLogoUp = false
        }
    }
}
