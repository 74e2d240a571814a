import QtQuick
import Tarvik.Design

// The glass surface of floating panels, placed behind content: `tint` (or black at 45 %) over
// a thin veil standing in for the platform's material.
Item {
    id: glass

    property real radius: 0
    property var tint: undefined
    property bool interactive: false
    // The material's appearance; screens that are always dark set it.
    property bool dark: Appearance.dark
    // What lies behind the glass, blurred under it where the scene graph draws on a GPU.
    property Item backdrop: null
    readonly property bool blurred: backdropBlur.drawn

    // A capsule's corners stop half a point short of meeting: where two half-height corners
    // meet, the software renderer leaves the middle row unpainted, a thin line across the pill.
    readonly property real drawnRadius: Math.min(radius, Math.max(0, Math.min(width, height) / 2 - 0.5))

    DeskBackdropBlur {
        id: backdropBlur
        anchors.fill: parent
        source: glass.backdrop
        cornerRadius: glass.drawnRadius
        radius: 18
    }
    Rectangle {
        anchors.fill: parent
        radius: glass.drawnRadius
        color: KitColors.material(glass.dark)
    }
    Rectangle {
        objectName: "glassTint"
        anchors.fill: parent
        radius: glass.drawnRadius
        color: glass.tint !== undefined ? glass.tint : KitColors.glassBacking()
    }
}
