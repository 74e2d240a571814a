import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The arrival after a sign-in (and for a picked rider whose account is signed in): a cover
// fills the window (dark from the start after a fresh sign-in), reports `covered`, waits for
// the content behind to be ready and lifts. Both callbacks come once.
Item {
    id: arrival

    property bool ready: false
    property bool startsDark: false
    // Where the glow starts (in the root's coordinates), or null.
    property var flareFrom: null
    property bool buildsAfterCover: false

    signal covered()
    signal finish()

    readonly property bool reduceMotion: Appearance.reduceMotion || !TarvikMotion.animates
    property bool hasCovered: false
    property bool finished: false

    objectName: "signInArrival"

    function cover() {
        if (hasCovered)
            return
        hasCovered = true
        covered()
    }
    function end() {
        if (finished)
            return
        finished = true
        finish()
    }

    ViewScript {
        id: script
        ready: arrival.ready
    }

    Rectangle {
        id: veil
        objectName: "signInArrivalCover"
        anchors.fill: parent
        color: arrival.startsDark ? Qt.rgba(11 / 255, 8 / 255, 20 / 255, 1) : VelmoraPalette.canvas
        opacity: arrival.startsDark ? 1 : 0
        Behavior on opacity { enabled: !arrival.reduceMotion; NumberAnimation { duration: 350; easing.type: Easing.InOutCubic } }

        // The glow rising from the picker's word mark.
        Rectangle {
            visible: arrival.flareFrom !== null
            x: arrival.flareFrom ? arrival.flareFrom.x : 0
            y: arrival.flareFrom ? arrival.flareFrom.y : 0
            width: arrival.flareFrom ? arrival.flareFrom.width : 0
            height: arrival.flareFrom ? arrival.flareFrom.height : 0
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: KitColors.withOpacity(VelmoraPalette.brand, 0.0) }
                GradientStop { position: 0.5; color: KitColors.withOpacity(VelmoraPalette.brand, 0.22) }
                GradientStop { position: 1; color: KitColors.withOpacity(VelmoraPalette.brand, 0.0) }
            }
        }
    }

    Component.onCompleted: {
        script.start([
            { run: () => { veil.opacity = 1 } },
            { pause: reduceMotion ? 0 : 350 },
            { run: () => arrival.cover() },
            { pause: 150 },
            { untilReady: 3200 },
            { run: () => { veil.opacity = 0 } },
            { pause: reduceMotion ? 0 : 400 },
            { run: () => arrival.end() },
        ])
    }
}
