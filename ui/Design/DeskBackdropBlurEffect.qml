pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects

// The GPU side of DeskBackdropBlur, loaded by it with the blur's values: the source's region
// through a Gaussian blur, clipped to the rounded corners.
Item {
    id: effect

    property Item source: null
    // The source's region under the blur, in the source's own coordinates.
    property rect region
    property bool hidesSource: false
    property real radius: 18
    property real cornerRadius: 0

    ShaderEffectSource {
        id: region
        anchors.fill: parent
        visible: false
        sourceItem: effect.source
        sourceRect: effect.region
        hideSource: effect.hidesSource
        live: true
    }
    GaussianBlur {
        id: blurred
        anchors.fill: parent
        visible: effect.cornerRadius <= 0
        source: region
        radius: effect.radius
        samples: Math.min(2 * Math.round(effect.radius) + 1, 37)
        transparentBorder: false
    }
    Rectangle {
        id: corners
        anchors.fill: parent
        radius: effect.cornerRadius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        visible: effect.cornerRadius > 0
        source: blurred
        maskSource: corners
    }
}
