pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The stage of a running ride: the world layer at the back (the 3D world, the 2D map or the
// dusk landscape), the display over it, and the loading cover until the world is ready.
Item {
    id: stageRoot

    // RideStageModel and RideHUDModel.
    property RideStageModel stage
    property RideHUDModel hud
    // The nearby riders panel's model (DeskNearbyRidersModel), when the ride shares the world.
    property DeskNearbyRidersModel nearby
    // The event layer's model (DeskEventRideOverlay), when the ride may belong to an event.
    property DeskEventRideOverlay eventOverlay
    // The 3D world view, when the host brings one; else the world's own scene, which the stage's
    // world display names. Without a world the stage shows the map in its place.
    property Component worldView: null
    // The world is drawn at the screen's own size, outside the interface zoom.
    Component {
        id: sceneView
        DeskUnzoomed {
            DeskLoader {
                objectName: "ride.worldSceneLoader"
                anchors.fill: parent
                source: stageRoot.stage ? stageRoot.stage.worldScene : ""
                onLoaded: item.scene = Qt.binding(() => stageRoot.stage ? stageRoot.stage.worldSource : null)
            }
        }
    }
    // The 2D map of the course, in the world look's appearance; it gets no motion while the
    // ride screen is hidden.
    property Component mapView: Component {
        DeskRideMap2D {
            route: stageRoot.stage ? stageRoot.stage.mapRoute : null
            routeID: stageRoot.stage ? stageRoot.stage.routeID : ""
            distance: stageRoot.stage ? stageRoot.stage.mapDistance : 0
            lapDistance: stageRoot.stage ? stageRoot.stage.mapLapDistance : 0
            motion: stageRoot.stage ? stageRoot.stage.mapMotion : null
            mapStyle: stageRoot.stage ? stageRoot.stage.mapStyle : "map"
            range: stageRoot.stage ? stageRoot.stage.mapRange : "near"
            dark: stageRoot.stage ? stageRoot.stage.night : Appearance.dark
        }
    }
    // No course, or a ride without the world: the drawn landscape in the appearance in effect,
    // its ridges drifting with the ride's progress.
    property Component duskView: Component {
        DeskDuskLandscape {
            objectName: "ride.dusk"
            sunX: 0.8
            sunY: 0.5
            showRoad: true
            drift: stageRoot.stage ? stageRoot.stage.drift : 0
            dark: Appearance.dark
        }
    }
    // The host hides the display (the stage stays), for example while the end-ride question is up.
    property bool hudVisible: true
    property string workoutName: stage ? stage.workoutName : ""
    property string detail: stage ? stage.coverDetail : ""

    objectName: "ride.stage"

    // The stage reads the world look against the appearance in effect, and so does the display's
    // views menu, so its Day or Night is the light the world shows.
    Binding {
        target: stageRoot.stage
        property: "systemDark"
        value: Appearance.dark
        when: stageRoot.stage !== null
    }
    Binding {
        target: stageRoot.hud
        property: "systemDark"
        value: Appearance.dark
        when: stageRoot.hud !== null
    }

    DeskLoader {
        id: worldLayer
        objectName: "ride.worldLayer"
        // Over a warm-up the world reaches `overscan` beyond both edges and stands shifted until
        // the warm-up leaves; it then slides back and keeps its width. Where the world's GPU is the
        // CPU, whose frame costs by its pixels, it narrows to the stage once it has slid back: the
        // same picture in the window without the edges beyond it.
        property real shift: stageRoot.stage ? stageRoot.stage.worldShift : 0
        // The warm-up sets `leaving` inside its own spring, which the world slides back on.
        Behavior on shift {
            enabled: TarvikMotion.animates
            NumberAnimation {
                duration: TarvikMotion.warmUpLeaveDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: TarvikMotion.warmUpLeaveCurve
            }
        }
        // Once true it stays: a warm-up that has started the ride and slid back never comes back.
        readonly property bool slidBack: stageRoot.stage !== null && stageRoot.stage.narrowsAfterWarmUp
                                         && stageRoot.stage.fromWarmUp && !stageRoot.stage.warmingUp
                                         && stageRoot.stage.worldShift === 0 && Math.abs(shift) < 0.5
        readonly property real overscan: slidBack || !stageRoot.stage ? 0 : stageRoot.stage.overscan
        // The centre stays where the slide has it whatever the width: narrowing moves nothing.
        x: -overscan + shift
        width: parent.width + 2 * overscan
        height: parent.height
        readonly property string shownLayer: stageRoot.stage ? stageRoot.stage.worldLayer : "dusk"
        sourceComponent: shownLayer === "world" ? (stageRoot.worldView ? stageRoot.worldView : sceneView) : shownLayer === "map" ? stageRoot.mapView : stageRoot.duskView
        onLoaded: if (shownLayer !== "world" && stageRoot.stage) stageRoot.stage.layerShown()
        onShownLayerChanged: if (item && shownLayer !== "world" && stageRoot.stage) stageRoot.stage.layerShown()
    }

    // Over a warm-up's ride, which has no cover, the loading still until the world is ready (its
    // first frame, with the rider, is on screen); it then fades out over the world.
    Rectangle {
        id: still
        objectName: "ride.still"
        anchors.fill: parent
        readonly property bool up: stageRoot.stage !== null && stageRoot.stage.showsStill
        color: "black"
        visible: up || fadeOut.running
        // It comes at once and only leaves with a fade.
        onUpChanged: {
            fadeOut.stop()
            opacity = 1
            if (!up && !Appearance.reduceMotion)
                fadeOut.start()
        }
        NumberAnimation { id: fadeOut; target: still; property: "opacity"; from: 1; to: 0; duration: 600; easing.type: Easing.OutQuad }
        Image {
            objectName: "ride.stillPicture"
            anchors.fill: parent
            // Decoded while it shows and let go with it.
            source: still.visible && stageRoot.stage ? CoverStill.url(stageRoot.stage.scene, stageRoot.stage.night) : ""
            cache: false
            asynchronous: false
            fillMode: Image.PreserveAspectCrop
            scale: 1.03
        }
    }

    Item {
        id: hudLayer
        objectName: "ride.hudLayer"
        anchors.fill: parent
        readonly property bool shown: (stageRoot.stage ? stageRoot.stage.hudShown : false) && stageRoot.hudVisible
        opacity: shown ? 1 : 0
        enabled: shown
        visible: opacity > 0
        Behavior on opacity { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.35) }
                GradientStop { position: 0.3; color: "transparent" }
                GradientStop { position: 0.6; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.55) }
            }
        }
        DesktopRideHUD {
            id: hudView
            anchors.fill: parent
            hud: stageRoot.hud
            nearby: stageRoot.nearby
            eventOverlay: stageRoot.eventOverlay
            focus: hudLayer.shown
            shown: hudLayer.shown
        }
    }

    DesktopRideLoading {
        id: cover
        anchors.fill: parent
        visible: stageRoot.stage ? stageRoot.stage.covered : true
        opacity: stageRoot.stage && stageRoot.stage.fading ? 0 : 1
        enabled: opacity === 1
        Behavior on opacity { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 800; easing.type: Easing.InOutQuad } }
        still: stageRoot.stage ? CoverStill.url(stageRoot.stage.scene, stageRoot.stage.night) : ""
        workoutName: stageRoot.workoutName
        detail: stageRoot.detail
        slow: stageRoot.stage ? stageRoot.stage.slow : false
        canCancel: stageRoot.stage ? stageRoot.stage.canCancel : false
        focus: visible
        onRideWithoutWorld: stageRoot.stage.rideWithoutWorld()
        onCancel: stageRoot.stage.cancelStart()
    }
}
