pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects

// The GPU side of DeskBackdropBlur, loaded in its context: the source's region through a
// Gaussian blur, clipped to the rounded corners.
Item {
    ShaderEffectSource {
        id: region
        anchors.fill: parent
        visible: false
        sourceItem: blur.source
        sourceRect: blur.region
        hideSource: blur.hidesSource
        live: true
    }
    GaussianBlur {
        id: blurred
        anchors.fill: parent
        visible: blur.cornerRadius <= 0
        source: region
        radius: blur.radius
        samples: Math.min(2 * Math.round(blur.radius) + 1, 37)
        transparentBorder: false
    }
    Rectangle {
        id: corners
        anchors.fill: parent
        radius: blur.cornerRadius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        visible: blur.cornerRadius > 0
        source: blurred
        maskSource: corners
    }
}
