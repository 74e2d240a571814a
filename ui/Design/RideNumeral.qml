pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// Ride numbers: digit runs in the mono face, the rest in the text face, at one size.
// With `flips`, the changed characters of a new text roll into place on the numeric-flip spring
// once the old ones rolled out above them, both seen only in the band the digits stand in (the
// line's leading above and below would show them over their neighbours); under reduce motion the
// text is swapped at once.
Item {
    id: numeral

    property string text
    property real size: 20
    property int weight: Font.Bold
    property color color: Desk.ink
    property bool flips: false
    // The roll's spring: the numeric flip's unless the caller names another of the kit's.
    property int rollDuration: TarvikMotion.rollDuration
    property var rollCurve: TarvikMotion.rollCurve

    implicitWidth: whole.implicitWidth
    implicitHeight: whole.implicitHeight
    clip: flip.running

    // An inline component cannot see this file's ids, so the face is handed in.
    component Pieces: Row {
        id: pieces
        property string value
        property real size
        property int weight
        property color color
        Repeater {
            model: KitNumbers.numeral(pieces.value, pieces.size, pieces.weight)
            Text {
                required property var modelData
                text: modelData.text
                textFormat: Text.PlainText
                font: modelData.font
                color: pieces.color
            }
        }
    }

    FontMetrics {
        id: digitMetrics
        font: KitNumbers.numeral("0", numeral.size, numeral.weight)[0].font
    }
    readonly property rect digitBounds: digitMetrics.tightBoundingRect("0123456789")

    // While a change rolls, the characters the old and the new text share at their start and at
    // their end stand still and only those between them roll, digit by digit as a counter does:
    // "19.3" to "19.4" rolls the 3 into the 4 under a steady "19.". Rolling the whole text drew
    // the steady digits twice, over each other, mid-roll.
    property string steadyStart: ""
    property string steadyEnd: ""
    readonly property string rolling: text.slice(steadyStart.length, text.length - steadyEnd.length)

    // The whole text, never drawn: the numeral's size is the line's, rolling or not.
    Pieces {
        id: whole
        visible: false
        value: numeral.text
        size: numeral.size; weight: numeral.weight; color: numeral.color
    }

    Row {
        height: numeral.height
        Pieces {
            objectName: "numeralSteadyStart"
            value: numeral.steadyStart
            size: numeral.size; weight: numeral.weight; color: numeral.color
        }
        Item {
            id: band
            objectName: "numeralWindow"
            // From a little above the digits' tops to a little below their baseline.
            readonly property real pad: Math.ceil(numeral.size * 0.08)
            y: Math.max(0, Math.floor(digitMetrics.ascent + numeral.digitBounds.y - pad))
            width: current.implicitWidth
            height: Math.max(0, Math.min(numeral.height, Math.ceil(digitMetrics.ascent + pad)) - y)
            clip: flip.running

            Item {
                y: -band.y
                width: band.width
                height: numeral.height

                Pieces {
                    id: previous
                    objectName: "numeralPrevious"
                    visible: flip.running
                    opacity: 0
                    size: numeral.size; weight: numeral.weight; color: numeral.color
                }

                Pieces {
                    id: current
                    objectName: "numeralCurrent"
                    value: numeral.rolling
                    size: numeral.size; weight: numeral.weight; color: numeral.color
                }
            }
        }
        Pieces {
            objectName: "numeralSteadyEnd"
            value: numeral.steadyEnd
            size: numeral.size; weight: numeral.weight; color: numeral.color
        }
    }

    property string shown: ""
    onTextChanged: {
        if (flips && TarvikMotion.animates && shown !== "" && shown !== text) {
            let start = 0
            while (start < shown.length && start < text.length && shown[start] === text[start])
                ++start
            let end = 0
            while (end < shown.length - start && end < text.length - start
                   && shown[shown.length - 1 - end] === text[text.length - 1 - end])
                ++end
            previous.value = shown.slice(start, shown.length - end)
            steadyStart = text.slice(0, start)
            steadyEnd = text.slice(text.length - end)
            flip.restart()
        } else if (!flip.running) {
            steadyStart = ""
            steadyEnd = ""
        }
        shown = text
    }
    Component.onCompleted: shown = text

    // The old characters leave in the first half of the roll and the new come in the second, so
    // no frame draws the lower half of one over the upper half of the other, which read as
    // another glyph ("12(" for a 120 on its way to 121).
    readonly property real travel: current.implicitHeight * 0.6
    readonly property int half: Math.max(1, Math.round(numeral.rollDuration / 2))
    ParallelAnimation {
        id: flip
        ParallelAnimation {
            NumberAnimation {
                target: previous; property: "y"; from: 0; to: -numeral.travel
                duration: numeral.half
                easing.type: Easing.InQuad
            }
            NumberAnimation { target: previous; property: "opacity"; from: 1; to: 0; duration: numeral.half }
        }
        SequentialAnimation {
            PropertyAction { target: current; property: "opacity"; value: 0 }
            PropertyAction { target: current; property: "y"; value: numeral.travel }
            PauseAnimation { duration: numeral.half }
            ParallelAnimation {
                NumberAnimation {
                    target: current; property: "y"; from: numeral.travel; to: 0
                    duration: numeral.half
                    easing.type: Easing.BezierSpline; easing.bezierCurve: numeral.rollCurve
                }
                NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: numeral.half }
            }
        }
        onStopped: {
            current.y = 0; current.opacity = 1; previous.y = 0
            numeral.steadyStart = ""
            numeral.steadyEnd = ""
        }
    }
}
