pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen
import Tarvik.Onboarding

// The first-ride onboarding over the warm-up rolling on the first-ride course: the rider's tag
// and live numbers beside the avatar, the lockup, and the floating panel of step 1 (trainer and
// sensors) or step 2 (weight, FTP and the first ride). Always dark.
Rectangle {
    id: onboarding

    required property AppModel appModel
    property RideWarmUp warmUp: null
    readonly property bool appReady: true
    readonly property FirstRideSetup setup: logic.setup
    readonly property FirstRideDevices devices: logic.devices
    readonly property bool leaving: warmUp !== null && warmUp.leaving
    readonly property onboardingPanelPlace panelPlace: logic.panel(width, height)

    objectName: "onboardingView"
    // With a warm-up the home's ride stage lies beneath, its world rolling the avatar: it shows
    // through, and goes on showing as this view fades out over the first ride.
    color: warmUp ? "transparent" : "black"
    clip: true

    DesktopOnboardingLogic {
        id: logic
        objectName: "onboardingLogic"
        appModel: onboarding.appModel
        warmUp: onboarding.warmUp
    }
    onWidthChanged: if (warmUp) warmUp.size = Qt.size(width, height)
    onHeightChanged: if (warmUp) warmUp.size = Qt.size(width, height)
    Component.onCompleted: if (warmUp) warmUp.size = Qt.size(width, height)

    // The tag and live numbers beside the avatar, which rolls in the world beneath.
    Item {
        id: avatarPlace
        readonly property bool moving: onboarding.warmUp !== null && !onboarding.warmUp.roller.paused
        readonly property real avatarX: onboarding.warmUp ? onboarding.width / 2 - (onboarding.leaving ? 0 : onboarding.warmUp.shift)
                                                          : onboarding.width / 2
        anchors.fill: parent
        enabled: false
        visible: onboarding.warmUp !== null
        opacity: onboarding.warmUp && onboarding.warmUp.worldReady && !onboarding.leaving ? 1 : 0
        Behavior on opacity { enabled: TarvikMotion.animates && !onboarding.leaving; NumberAnimation { duration: TarvikMotion.riderTag; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }

        OnboardingRiderLabel {
            objectName: "riderTag"
            visible: logic.firstName !== ""
            name: logic.firstName
            country: logic.country
            // The tag follows the avatar as it starts and stops, on the group's ease-out.
            property real riding: avatarPlace.moving ? 1 : 0
            Behavior on riding { enabled: TarvikMotion.animates && !onboarding.leaving; NumberAnimation { duration: TarvikMotion.riderTag; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }
            x: avatarPlace.avatarX + onboarding.height * (0.089 + (0.108 - 0.089) * riding) - width / 2
            y: onboarding.height * (0.468 + (0.483 - 0.468) * riding) - 6 - height
        }
        OnboardingRiderStats {
            objectName: "riderStats"
            // Fading in as the avatar sets off, out as it stops.
            readonly property bool shown: avatarPlace.moving && onboarding.warmUp.roller.hasSample
            visible: opacity > 0
            opacity: shown ? 1 : 0
            Behavior on opacity { enabled: TarvikMotion.animates && !onboarding.leaving; NumberAnimation { duration: TarvikMotion.riderTag; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }
            x: avatarPlace.avatarX + onboarding.height * 0.128 - width / 2
            y: onboarding.height * 0.793 + 18 - height / 2
            parts: {
                if (!onboarding.warmUp)
                    return []
                const roller = onboarding.warmUp.roller
                roller.powerWatts; roller.cadenceRPM // the parts follow each new sample
                return OnboardingRiderTag.readout(roller)
            }
        }
    }

    TarvikLockup {
        objectName: "onboardingLockup"
        enabled: false
        markHeight: 30
        ink: "white"
        accent: Qt.rgba(216 / 255, 196 / 255, 255 / 255, 1)
        x: 120 - width / 2
        y: 52 - height / 2
        opacity: onboarding.leaving ? 0 : 1
        // It goes on the warm-up's own spring as the ride takes over.
        Behavior on opacity {
            enabled: TarvikMotion.animates
            NumberAnimation {
                duration: TarvikMotion.warmUpLeaveDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: TarvikMotion.warmUpLeaveCurve
            }
        }
    }

    // The step panel, floating over the world on its shadow.
    DeskShadow {
        objectName: "onboardingPanelShadow"
        anchors.fill: panel
        anchors.margins: -spread
        color: Qt.rgba(0, 0, 0, 0.5)
        radius: 50
        offsetY: 24
        cornerRadius: panel.radius
    }
    Rectangle {
        id: panel
        objectName: "onboardingPanel"
        width: 380
        height: onboarding.panelPlace.height
        // Slid away on the warm-up's own spring as the ride takes over.
        property real leaveOffset: onboarding.leaving ? 516 : 0
        Behavior on leaveOffset {
            enabled: TarvikMotion.animates
            NumberAnimation {
                duration: TarvikMotion.warmUpLeaveDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: TarvikMotion.warmUpLeaveCurve
            }
        }
        x: onboarding.panelPlace.x - width / 2 + leaveOffset
        y: onboarding.panelPlace.y - height / 2
        enabled: !(onboarding.warmUp && onboarding.warmUp.started)
        radius: 26
        color: Qt.rgba(30 / 255, 29 / 255, 34 / 255, 0.94)
        border.width: 1
        border.color: DarkDesk.line2

        Item {
            anchors.fill: parent
            anchors.margins: 28
            visible: onboarding.setup !== null
            // The steps cross-fade as the rider moves between them.
            DeskLoader {
                objectName: "trainerStepLayer"
                readonly property bool shown: onboarding.setup !== null && onboarding.setup.step === "trainer"
                anchors.fill: parent
                active: shown || opacity > 0
                opacity: shown ? 1 : 0
                enabled: shown
                Behavior on opacity { enabled: TarvikMotion.animates; NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeInOut } }
                sourceComponent: DeskOnboardingTrainerStep {
                    setup: onboarding.setup
                    devices: onboarding.devices
                    name: logic.firstName
                }
            }
            DeskLoader {
                objectName: "rideStepLayer"
                readonly property bool shown: onboarding.setup !== null && onboarding.setup.step === "ride"
                anchors.fill: parent
                active: shown || opacity > 0
                opacity: shown ? 1 : 0
                enabled: shown
                Behavior on opacity { enabled: TarvikMotion.animates; NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeInOut } }
                sourceComponent: DeskOnboardingRideStep {
                    setup: onboarding.setup
                    appModel: onboarding.appModel
                    integrations: logic.integrations
                    warmUp: onboarding.warmUp
                }
            }
        }
    }
}
