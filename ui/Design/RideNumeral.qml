pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// Ride numbers: digit runs in the mono face, the rest in the text face, at one size.
// With `flips`, a new text rolls into place on the numeric-flip spring while the old one rolls
// out above it, both seen only in the band the digits stand in (the line's leading above and
// below would show them over their neighbours); under reduce motion the text is swapped at once.
Item {
    id: numeral

    property string text
    property real size: 20
    property int weight: Font.Bold
    property color color: Desk.ink
    property bool flips: false

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight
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

    Item {
        id: band
        objectName: "numeralWindow"
        // From a little above the digits' tops to a little below their baseline.
        readonly property real pad: Math.ceil(numeral.size * 0.08)
        y: Math.max(0, Math.floor(digitMetrics.ascent + numeral.digitBounds.y - pad))
        width: numeral.width
        height: Math.max(0, Math.min(numeral.height, Math.ceil(digitMetrics.ascent + pad)) - y)
        clip: flip.running

        Item {
            y: -band.y
            width: numeral.width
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
                value: numeral.text
                size: numeral.size; weight: numeral.weight; color: numeral.color
            }
        }
    }

    property string shown: ""
    onTextChanged: {
        if (flips && TarvikMotion.animates && shown !== "" && shown !== text) {
            previous.value = shown
            flip.restart()
        }
        shown = text
    }
    Component.onCompleted: shown = text

    ParallelAnimation {
        id: flip
        NumberAnimation {
            target: current; property: "y"; from: current.implicitHeight * 0.6; to: 0
            duration: TarvikMotion.rollDuration
            easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.rollCurve
        }
        NumberAnimation {
            target: current; property: "opacity"; from: 0; to: 1
            duration: TarvikMotion.springDuration / 2
        }
        NumberAnimation {
            target: previous; property: "opacity"; from: 1; to: 0
            duration: TarvikMotion.springDuration / 2
        }
        NumberAnimation {
            target: previous; property: "y"; from: 0; to: -current.implicitHeight * 0.6
            duration: TarvikMotion.rollDuration
            easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.rollCurve
        }
        onStopped: { current.y = 0; current.opacity = 1; previous.y = 0 }
    }
}
