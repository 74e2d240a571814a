import QtQuick
import Tarvik.Design

// A pictogram on a soft plate of its colour, sized by the icon tile's rules (KitMetricCards).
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
        radius: KitMetricCards.tileCornerRadius(tile.size)
        color: KitColors.withOpacity(tile.color, KitMetricCards.tilePlateOpacity())
    }
    Icon {
        objectName: "tileSymbol"
        anchors.centerIn: parent
        symbol: tile.symbol
        size: KitMetricCards.tileSymbolSize(tile.size)
        color: tile.color
    }
}
