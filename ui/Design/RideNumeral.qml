import QtQuick
import Tarvik.Design

// Ride numbers: digit runs in the mono face, the rest in the text face, at one size.
// With `flips`, a new text rolls into place on the numeric-flip spring while the old one rolls
// out above it; under reduce motion the text is swapped at once.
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
            duration: TarvikMotion.springDuration
            easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.springCurve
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
            duration: TarvikMotion.springDuration
            easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.springCurve
        }
        onStopped: { current.y = 0; current.opacity = 1; previous.y = 0 }
    }
}
