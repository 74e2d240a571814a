import QtQuick
import Tarvik.Design

// A horizontal ruler for a whole number: one tick column per number, the picked one under the
// fixed centre marker. Dragging moves the ruler under the marker (right lowers the value), the
// wheel steps it, and a value set from outside glides into place. Controlled: it shows `value`
// and reports `edited(newValue)`.
Item {
    id: ruler

    property int value: 0
    property int lower: 0
    property int upper: 100
    property string label: ""
    property string unit: ""
    property real tickWidth: 12
    // Its ink follows the rider's appearance; a dark cover passes its own.
    property color tickInk: Desk.ink
    property color numberInk: Desk.ink3
    signal edited(int newValue)

    // The number under the marker as drawn: glides to `value`.
    property real shown: value
    property var dragStart: null

    implicitHeight: 76
    implicitWidth: 200
    clip: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: label
    Accessible.description: value + " " + unit
    Accessible.onIncreaseAction: step(1)
    Accessible.onDecreaseAction: step(-1)

    // One number up or down, within the ends.
    function step(by) {
        const next = clamped(value + by)
        if (next !== value)
            edited(next)
    }

    Behavior on shown {
        enabled: TarvikMotion.animates && ruler.dragStart === null
        SpringAnimation { spring: 4; damping: 0.85 }
    }

    function clamped(n) { return Math.min(upper, Math.max(lower, n)) }

    // The numbers in the app's mono face, medium.
    readonly property font numberFont: VelmoraFont.face(VelmoraFont.name(Font.Medium, true), 12)

    Canvas {
        id: ticks
        anchors.fill: parent
        property real shownValue: ruler.shown
        property color tickInk: ruler.tickInk
        property color numberInk: ruler.numberInk
        onShownValueChanged: requestPaint()
        onTickInkChanged: requestPaint()
        onNumberInkChanged: requestPaint()
        onWidthChanged: requestPaint()
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var centre = width / 2
            var half = Math.ceil(centre / ruler.tickWidth) + 1
            var first = Math.max(ruler.lower, Math.floor(ruler.shown) - half)
            var last = Math.min(ruler.upper, Math.ceil(ruler.shown) + half)
            ctx.font = "500 12px \"" + ruler.numberFont.family + "\""
            ctx.textAlign = "center"
            for (var n = first; n <= last; ++n) {
                var x = centre + (n - ruler.shown) * ruler.tickWidth
                // Clear at the ends, whole over the middle third.
                var fade = Math.max(0, Math.min(1, Math.min(x, width - x) / (width / 3)))
                var tall = n % 10 === 0 ? 40 : (n % 5 === 0 ? 28 : 16)
                var strong = n % 5 === 0
                ctx.globalAlpha = fade * (strong ? 0.9 : 0.35)
                ctx.fillStyle = ruler.tickInk
                ctx.fillRect(x - 1, 0, 2, tall)
                if (n % 10 === 0) {
                    ctx.globalAlpha = fade
                    ctx.fillStyle = ruler.numberInk
                    ctx.fillText(String(n), x, tall + 20)
                }
            }
        }
    }
    Rectangle {
        objectName: "rulerMarker"
        anchors.horizontalCenter: parent.horizontalCenter
        y: -4
        width: 4
        height: 48
        radius: 2
        color: DarkDesk.brand
    }
    DragHandler {
        id: drag
        target: null
        dragThreshold: 2
        cursorShape: Qt.SizeHorCursor
        onActiveChanged: if (!active) ruler.dragStart = null
        onTranslationChanged: {
            if (!active)
                return
            if (ruler.dragStart === null)
                ruler.dragStart = ruler.value
            var dx = translation.x / ruler.tickWidth
            var steps = dx < 0 ? -Math.round(-dx) : Math.round(dx)
            var next = ruler.clamped(ruler.dragStart - steps)
            ruler.shown = next
            if (next !== ruler.value)
                ruler.edited(next)
        }
    }
    WheelHandler {
        onWheel: (event) => {
            var delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y
            var next = ruler.clamped(ruler.value + (delta > 0 ? -1 : 1))
            if (next !== ruler.value)
                ruler.edited(next)
        }
    }
    Keys.onLeftPressed: step(-1)
    Keys.onRightPressed: step(1)
    Keys.onDownPressed: step(-1)
    Keys.onUpPressed: step(1)

    // Inside the edge: the ruler clips what lies beyond it.
    DeskFocusRing {
        visible: ruler.activeFocus
        cornerRadius: 6
        gap: -2
    }
}
