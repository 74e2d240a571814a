import QtQuick
import Tarvik.Design

// An invisible input layer over a chart's plot: hover and press-and-drag report the pointer's
// x through `scrub(x)` (undefined when scrubbing ends), pinches and double clicks go to `zoom`
// as {kind: "pinch", scale, x}, {kind: "pinchEnded"} or {kind: "doubleTap", x}. Positions are
// reported unchanged, also beyond the edges during a drag.
Item {
    id: surface

    // A function taking a zoom gesture; null: pinches and double clicks do nothing.
    property var zoom: null
    // Accepted for callers; hover and drag scrub either way.
    property bool holdOnly: false
    signal scrub(var x)

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onEntered: surface.scrub(mouseX)
        onPressed: (mouse) => surface.scrub(mouse.x)
        onPositionChanged: (mouse) => surface.scrub(mouse.x)
        onReleased: surface.scrub(undefined)
        onCanceled: surface.scrub(undefined)
        onExited: { if (!pressed) surface.scrub(undefined) }
        onDoubleClicked: (mouse) => { if (typeof surface.zoom === "function") surface.zoom({ kind: "doubleTap", x: mouse.x }) }
    }

    PinchHandler {
        id: pinch
        target: null
        property bool reported: false
        property real startX: 0
        onActiveChanged: {
            if (active) {
                startX = centroid.pressPosition.x
                reported = false
            } else if (reported && typeof surface.zoom === "function") {
                surface.zoom({ kind: "pinchEnded" })
            }
        }
        onActiveScaleChanged: {
            if (typeof surface.zoom === "function" && (reported || KitCharts.pinchChanged(activeScale))) {
                reported = true
                surface.zoom({ kind: "pinch", scale: activeScale, x: startX })
            }
        }
    }
}
