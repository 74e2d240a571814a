import QtQuick
import Tarvik.Design

// An invisible input layer over a chart's plot: hover and press-and-drag report the pointer's
// x through `scrub(x)` (undefined when scrubbing ends), pinches and double clicks emit `zoom(gesture)`
// with {kind: "pinch", scale, x}, {kind: "pinchEnded"} or {kind: "doubleTap", x}. Positions are
// reported unchanged, also beyond the edges during a drag.
Item {
    id: surface

    // Accepted for callers; hover and drag scrub either way.
    property bool holdOnly: false
    signal scrub(var x)
    // A pinch or double click; nothing happens where no handler takes it.
    signal zoom(var gesture)

    MouseArea {
        id: pointer
        // Scrubbing follows the pointer; the chart's numbers are read out beside it.
        property bool pointerOnly: true
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onEntered: surface.scrub(mouseX)
        onPressed: (mouse) => surface.scrub(mouse.x)
        onPositionChanged: (mouse) => surface.scrub(mouse.x)
        onReleased: surface.scrub(undefined)
        onCanceled: surface.scrub(undefined)
        onExited: { if (!pressed) surface.scrub(undefined) }
        onDoubleClicked: (mouse) => surface.zoom({ kind: "doubleTap", x: mouse.x })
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
            } else if (reported) {
                surface.zoom({ kind: "pinchEnded" })
            }
        }
        onActiveScaleChanged: {
            if (reported || KitCharts.pinchChanged(activeScale)) {
                reported = true
                surface.zoom({ kind: "pinch", scale: activeScale, x: startX })
            }
        }
    }
}
