pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen

// The screen of one ride, from looking for the trainer to the saved ride: one screen per phase
// of its start flow, and over them the simulation banner, "Cancel", the devices detour, the
// end-ride question and the discard failure. The screen is a focus scope: the keys go to the
// phase on show (the riding display's keys), never to the screen itself.
FocusScope {
    id: view

    // RideExecutionModel.
    required property RideExecutionModel ride
    // The 3D world view for the stage, when the app has one.
    property Component worldView: null
    // The devices page of the detour (shown `inRide`, it tells `back()`); without one, a plain page with a way back.
    property Component devicesView: null
    // The ride page of the finished ride, when the app has one; without, a summary of its totals.
    property Component summaryView: null
    // Read while the model is there: a home that goes may let go of it before this view goes.
    readonly property string screen: ride ? ride.screen : ""

    objectName: "rideExecutionView"

    Rectangle { anchors.fill: parent; color: VelmoraPalette.rideCanvas }

    Component.onCompleted: ride.appear()
    Component.onDestruction: if (ride) ride.disappear()

    DeskLoader {
        id: content
        objectName: "rideScreenContent"
        anchors.fill: parent
        anchors.topMargin: banner.visible ? banner.height : 0
        sourceComponent: view.screen === "riding" ? riding
                       : view.screen === "connection" ? connection
                       : view.screen === "noTrainer" ? noTrainer
                       : view.screen === "saving" ? saving
                       : view.screen === "completion" ? (view.summaryView ? view.summaryView : completion)
                       : view.screen === "legacyCompletion" ? legacy
                       : null
        focus: true
    }

    Component {
        id: riding
        DesktopRideStage {
            stage: view.ride ? view.ride.stage : null
            hud: view.ride ? view.ride.hud : null
            nearby: view.ride ? view.ride.nearby : null
            eventOverlay: view.ride ? view.ride.eventOverlay : null
            worldView: view.worldView
            hudVisible: view.ride ? view.ride.hudVisible : false
        }
    }
    Component {
        id: connection
        RideConnectionView {
            flow: view.ride ? view.ride.flow : null
            onTryAgain: view.ride.tryAgain()
            onChangeTrainer: view.ride.showingDevices = true
            onReportProblem: text => view.ride.reportProblem(text)
        }
    }
    Component {
        id: noTrainer
        RideNoTrainerView { onOpenDevices: view.ride.showingDevices = true }
    }
    Component {
        id: saving
        RideSavingView {}
    }
    Component {
        id: completion
        RideCompletionTotals {
            ride: view.ride ? view.ride.completedRide : null
            isSaved: view.ride ? view.ride.isSaved : false
            error: view.ride ? view.ride.completionError : ""
            onRetry: view.ride.retry()
            onShare: view.ride.showingShare = true
            onDone: view.ride.done()
        }
    }
    Component {
        id: legacy
        RideLegacyCompletionView { ride: view.ride }
    }

    // "Simulation: no devices required" before and after riding, never on the summary.
    Rectangle {
        id: banner
        objectName: "simulationBanner"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: bannerText.implicitHeight + 16
        visible: view.ride ? view.ride.showsSimulationBanner : false
        color: KitColors.material(Appearance.dark)
        Row {
            anchors.centerIn: parent
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "testtube.2"
                size: 13
                width: 13
                height: 13
                color: VelmoraPalette.muted
            }
            Text {
                id: bannerText
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                color: VelmoraPalette.muted
                text: "Simulation: no devices required"
            }
        }
    }

    DeskButton {
        objectName: "rideCancelButton"
        visible: view.ride ? view.ride.showsCancel : false
        x: 24
        y: 40 + (banner.visible ? banner.height : 0)
        kind: "glass"
        size: 36
        title: "Cancel"
        label: "Cancel"
        onAction: view.ride.cancel()
    }
    Shortcut {
        sequence: "Escape"
        enabled: (view.ride ? view.ride.showsCancel : false) && view.visible
        onActivated: view.ride.cancel()
    }

    // The detour's own modal centre, made with the screen: what the devices page presents opens
    // over the detour, never under the ride in the window's centre, whose dialogs neither show
    // here nor hold the detour's Escape.
    DeskModalCenter {
        id: devicesModal
        objectName: "devicesModal"
    }

    // The devices detour: while it is open the controller reaches only its controls.
    Rectangle {
        objectName: "rideDevicesDetour"
        readonly property int controllerLayer: 5
        anchors.fill: parent
        visible: view.ride ? view.ride.showingDevices : false
        color: Desk.bg
        DeskLoader {
            anchors.fill: parent
            active: parent.visible
            sourceComponent: view.devicesView ? view.devicesView : devicesStandIn
            onLoaded: {
                if (!view.devicesView)
                    return
                item.inRide = true
                item.deskModal = devicesModal
                item.back.connect(() => view.ride.closeDevices())
            }
        }
        Component {
            id: devicesStandIn
            DeskComingSoonPage { section: "devices" }
        }
        DeskButton {
            objectName: "devicesBackButton"
            visible: view.devicesView === null
            x: 24
            y: 24
            kind: "glass"
            size: 36
            title: "Back"
            onAction: view.ride.closeDevices()
        }
        DeskModalLayer {
            objectName: "devicesModalLayer"
            anchors.fill: parent
            center: devicesModal
        }
    }

    DeskEndRideLayer {
        anchors.fill: parent
        prompt: view.ride ? view.ride.endPrompt : null
        onPromptEdited: next => view.ride.endPrompt = next
        onSave: view.ride.saveEndedRide()
        onDiscard: view.ride.discardEndedRide()
    }

    // The finished ride's share sheet, over the screen until "Done", Escape or a click beside it.
    RideShareCover {
        anchors.fill: parent
        shown: view.ride ? view.ride.showingShare : false
        fill: function(sheet) { sheet.showRideOf(view.ride) }
        onDismissed: view.ride.showingShare = false
    }

    // "Discard ride" with the failure, until the rider closes it.
    DeskDiscardAlert {
        shown: view.ride ? view.ride.showsDiscardAlert : false
        message: view.ride ? view.ride.reviewError : ""
        onClosed: view.ride.closeDiscardAlert()
    }
}
