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

    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        color: KitColors.material(glass.dark)
    }
    Rectangle {
        objectName: "glassTint"
        anchors.fill: parent
        radius: glass.radius
        color: glass.tint !== undefined ? glass.tint : KitColors.glassBacking()
    }
}
