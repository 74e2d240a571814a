pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.World
import Tarvik.Design
import Tarvik.RideScreen
import Tarvik.RideWorld

// The ride's 3D world: black at the back (unless the world draws no sky), the world view while the course's world is set, and
// the scene's own loading view over it until the world has drawn its first frames.
Item {
    id: sceneRoot

    property RideWorldSceneSource scene
    // Something opaque lies over the scene: the world keeps its last frame.
    property bool covered: false

    objectName: "ride.worldScene"

    // A world without a sky lets what lies behind the scene show through.
    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: sceneRoot.scene === null || !sceneRoot.scene.clearBackdrop
    }

    DeskLoader {
        id: worldLoader
        anchors.fill: parent
        active: sceneRoot.scene !== null && sceneRoot.scene.hasWorld
        sourceComponent: VelmoraWorldView {
            objectName: sceneRoot.scene ? sceneRoot.scene.identifier : ""
            source: sceneRoot.scene
            covered: sceneRoot.covered
            Accessible.role: Accessible.Graphic
            Accessible.name: sceneRoot.scene ? sceneRoot.scene.accessibleLabel : ""
        }
    }

    Item {
        id: coverLayer
        anchors.fill: parent
        readonly property bool up: sceneRoot.scene !== null && sceneRoot.scene.showsCover
        // Leaving fades over 0.6 s; a cover that comes back shows at once.
        opacity: up ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: !coverLayer.up
            NumberAnimation { duration: 600; easing.type: Easing.OutQuad }
        }
        DeskLoader {
            anchors.fill: parent
            active: sceneRoot.scene !== null && sceneRoot.scene.loading !== null
            sourceComponent: RideWorldLoading {
                loading: sceneRoot.scene.loading
            }
        }
    }
}
