import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The stage of a running ride: the world layer at the back (the 3D world, the 2D map or the
// dusk landscape), the display over it, and the loading cover until the world is ready.
Item {
    id: stageRoot

    // RideStageModel and RideHUDModel.
    property QtObject stage
    property QtObject hud
    // The 3D world view, when the app has one; the stage shows the map in its place otherwise.
    property Component worldView: null
    // The course map and the landscape come from the map and landscape views.
    property Component mapView: Component { RideStagePlaceholder { kind: "map" } }
    property Component duskView: Component { RideStagePlaceholder { kind: "dusk" } }
    property string workoutName: stage ? stage.workoutName : ""
    property string detail: stage ? stage.coverDetail : ""

    objectName: "ride.stage"

    Loader {
        id: worldLayer
        objectName: "ride.worldLayer"
        anchors.fill: parent
        readonly property string shownLayer: stageRoot.stage ? stageRoot.stage.worldLayer : "dusk"
        sourceComponent: shownLayer === "world" ? stageRoot.worldView : shownLayer === "map" ? stageRoot.mapView : stageRoot.duskView
        onLoaded: if (shownLayer !== "world" && stageRoot.stage) stageRoot.stage.layerShown()
        onShownLayerChanged: if (item && shownLayer !== "world" && stageRoot.stage) stageRoot.stage.layerShown()
    }

    Item {
        id: hudLayer
        objectName: "ride.hudLayer"
        anchors.fill: parent
        readonly property bool shown: stageRoot.stage ? stageRoot.stage.hudShown : false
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
            focus: hudLayer.shown
        }
    }

    DesktopRideLoading {
        id: cover
        anchors.fill: parent
        visible: stageRoot.stage ? stageRoot.stage.covered : true
        opacity: stageRoot.stage && stageRoot.stage.fading ? 0 : 1
        enabled: opacity === 1
        Behavior on opacity { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 800; easing.type: Easing.InOutQuad } }
        workoutName: stageRoot.workoutName
        detail: stageRoot.detail
        slow: stageRoot.stage ? stageRoot.stage.slow : false
        canCancel: stageRoot.stage ? stageRoot.stage.canCancel : false
        focus: visible
        onRideWithoutWorld: stageRoot.stage.rideWithoutWorld()
        onCancel: stageRoot.stage.cancelStart()
    }
}
