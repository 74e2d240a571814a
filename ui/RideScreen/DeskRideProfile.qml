pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The live workout profile: the plan with the ridden power and heart rate (painted once per ride
// update), the now-marker that glides every frame, and the scrub rule the rider reads past
// values with. The scrubbed time lives in the display's model, which shows its read-out above.
Item {
    id: profile

    property RideHUDModel hud
    property bool showsFTP: true
    readonly property bool scrubbing: hud ? hud.scrubTime !== undefined && hud.scrubTime !== null : false

    objectName: "ride.graphCard"

    // The marker glides a fraction of a pixel a frame: it stands on the screen's pixel grid, where
    // drawing it puts it anyway, so a frame that does not move it visibly redraws nothing.
    function onPixels(v) {
        const q = Screen.devicePixelRatio * (hud ? hud.textScale : 1)
        return Math.round(v * q) / q
    }
    height: 112
    Accessible.role: Accessible.Graphic
    Accessible.name: hud ? hud.profileLabel : ""

    DeskRideProfileCanvas {
        id: canvas
        objectName: "ride.profile.canvas"
        hud: profile.hud
        x: -bleed
        y: -bleed
        width: profile.width + 2 * bleed
        height: profile.height + 2 * bleed
        ftpOpacity: profile.showsFTP ? 1 : 0
        Behavior on ftpOpacity { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
    }

    // The now-marker: a line down the panel with a dot on its top edge.
    Item {
        id: marker
        objectName: "ride.profile.marker"
        x: profile.hud ? profile.onPixels(profile.width * profile.hud.profileMarker) : 0
        Rectangle { x: -1; width: 2; height: profile.height; radius: 1; color: "white" }
        Rectangle { x: -4.5; y: -4.5; width: 9; height: 9; radius: 4.5; color: "white" }
    }

    ChartScrubRule {
        objectName: "ride.profile.rule"
        dark: true
        anchors.fill: parent
        visible: profile.scrubbing
        readonly property var rule: profile.scrubbing ? canvas.ruleAt(profile.hud.scrubTime) : ({ x: 0, dots: [] })
        position: rule.x
        dots: rule.dots
    }

    ChartScrubSurface {
        anchors.fill: parent
        onScrub: (x) => {
            if (!profile.hud)
                return
            profile.hud.scrubTime = x === undefined ? undefined : canvas.timeAt(x)
        }
    }
}
