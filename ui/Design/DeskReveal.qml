import QtQuick
import Tarvik.Design

// How a part of a page opens and closes. Opening, it grows from 99 % of its size about
// its top edge, comes down the last 6 points and fades in, all on the reveal spring; closing, it
// fades out on its own quick ease-out, whatever else is moving. The part gives itself and a
// Translate of its own transform, sets `shown` and takes its visibility from `present`, which
// stays true until the closing fade is over. Under reduce motion nothing moves.
QtObject {
    id: reveal
    required property Item part
    required property Translate shift
    property bool shown: false
    property bool present: false

    function play() {
        if (TarvikMotion.animates)
            opening.restart()
    }

    Component.onCompleted: present = shown
    onShownChanged: {
        if (shown) {
            closing.stop()
            present = true
            play()
        } else if (TarvikMotion.animates && present) {
            opening.stop()
            closing.restart()
        } else {
            present = false
        }
    }

    property ParallelAnimation opening: ParallelAnimation {
        NumberAnimation {
            target: reveal.part; property: "scale"; from: 0.99; to: 1
            duration: TarvikMotion.revealDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.revealCurve
        }
        NumberAnimation {
            target: reveal.shift; property: "y"; from: -6; to: 0
            duration: TarvikMotion.revealDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.revealCurve
        }
        NumberAnimation {
            target: reveal.part; property: "opacity"; from: 0; to: 1
            duration: TarvikMotion.revealDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.revealCurve
        }
    }
    property NumberAnimation closing: NumberAnimation {
        target: reveal.part; property: "opacity"; to: 0
        duration: TarvikMotion.revealFade; easing.type: Easing.OutQuad
        onFinished: reveal.present = false
    }
}
