import QtQuick
import Tarvik.Design

// How a part of the devices page opens: it grows from 99 % of its size about its top edge,
// comes down the last 6 points and fades in, all on the reveal spring. The part gives itself
// and a Translate of its own transform, and calls `play()` as it opens; under reduce motion
// nothing moves.
ParallelAnimation {
    id: reveal
    required property Item part
    required property Translate shift

    function play() {
        if (TarvikMotion.animates)
            restart()
    }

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
