import QtQuick
import Tarvik.Design

// Shakes its content sideways once each time `trigger` changes: 0.45 s along a smooth curve
// through -7, 7, -6, 4, -2 and back to 0 points. Only an `active` wiggle moves its content, and
// never under reduced motion; a change during a shake starts it again from the beginning.
Item {
    id: wiggle

    property int trigger: 0
    property bool active: false
    default property alias content: holder.data

    // Seconds into the shake; at its end the content is at rest.
    property real phase: duration
    readonly property real duration: 0.45
    readonly property real amplitude: active && TarvikMotion.animates ? 1 : 0
    readonly property real offset: amplitude * curveAt(phase)

    // The keyframes (seconds from the start, points), joined by cubic pieces whose slope at each
    // keyframe runs from the keyframe before to the one after it.
    readonly property var times: [0, 0.06, 0.15, 0.24, 0.32, 0.39, 0.45]
    readonly property var values: [0, -7, 7, -6, 4, -2, 0]

    function slope(i) {
        const before = Math.max(i - 1, 0)
        const after = Math.min(i + 1, times.length - 1)
        return (values[after] - values[before]) / (times[after] - times[before])
    }
    function curveAt(t) {
        if (t <= 0 || t >= duration)
            return 0
        let i = 0
        while (t > times[i + 1])
            ++i
        const span = times[i + 1] - times[i]
        const s = (t - times[i]) / span
        const s2 = s * s, s3 = s2 * s
        return (2 * s3 - 3 * s2 + 1) * values[i] + (s3 - 2 * s2 + s) * span * slope(i)
            + (-2 * s3 + 3 * s2) * values[i + 1] + (s3 - s2) * span * slope(i + 1)
    }

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        objectName: "wiggleContent"
        width: wiggle.width
        height: wiggle.height
        transform: Translate { x: wiggle.offset }
    }
    onTriggerChanged: shake.restart()
    NumberAnimation { id: shake; target: wiggle; property: "phase"; from: 0; to: wiggle.duration; duration: 450 }
}
