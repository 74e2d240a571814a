import QtQuick
import Tarvik.Design

// The card surface of the shared screens, placed behind content (anchors.fill): a fill of
// `tint` or the surface colour, a hairline inside the edge and a soft shadow 2 pt down. The
// corner radius is held to 14. It takes no clicks.
Item {
    id: card

    property real cornerRadius: 14
    // Replaces the surface colour completely; undefined: VelmoraPalette.surface.
    property var tint: undefined
    property bool interactive: false
    readonly property real drawnRadius: KitCards.radius(cornerRadius)
    readonly property color fill: tint !== undefined ? tint : VelmoraPalette.surface

    enabled: false

    DeskShadow {
        anchors.fill: parent
        anchors.margins: -spread
        // A shadow follows the coverage of what casts it: a faint tint casts a faint shadow.
        color: KitColors.withOpacity(KitCards.shadow(Appearance.dark), card.fill.a)
        radius: 6
        offsetY: 2
        cornerRadius: card.drawnRadius
    }

    Rectangle {
        objectName: "cardFill"
        anchors.fill: parent
        radius: card.drawnRadius
        color: card.fill
        border.width: 1
        border.color: KitCards.hairline(Appearance.dark)
    }
}
