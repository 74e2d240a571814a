import QtQuick
import Tarvik.Design

// A pictogram on a soft plate of its colour: the symbol at 0.52 of the side, the plate at 12 %
// with a corner radius of 0.27 of the side.
Item {
    id: tile

    // A platform symbol name ("bolt.fill").
    property string symbol
    property color color: VelmoraPalette.brand
    property real size: 26

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        objectName: "tilePlate"
        anchors.fill: parent
        radius: tile.size * 0.27
        color: KitColors.withOpacity(tile.color, 0.12)
    }
    Icon {
        objectName: "tileSymbol"
        anchors.centerIn: parent
        symbol: tile.symbol
        size: tile.size * 0.52
        color: tile.color
    }
}
