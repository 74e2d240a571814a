import QtQuick
import Tarvik.Design
import Tarvik.Riders

// The button of one picker tile: the whole rounded area takes clicks and the pointer, the
// tile shrinks a little while pressed, and the content reads `hovered` for its glow.
DeskPressable {
    id: tile

    property real tileWidth: 150
    default property alias content: column.data

    implicitWidth: tileWidth
    implicitHeight: column.implicitHeight + 24
    hoverEnabled: true
    // Its frame draws the focus.
    showsFocusRing: false
    radius: 18
    Accessible.role: Accessible.Button
    scale: pressed ? 0.96 : 1
    Behavior on scale {
        enabled: TarvikMotion.animates
        NumberAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
    }

    background: Rectangle {
        radius: 18
        color: "transparent"
        border.width: tile.visualFocus ? 2 : 0
        border.color: Desk.sun
    }

    // Made apart from `contentItem`, which is set late, so the column is there when the tile's
    // content goes into it.
    readonly property Item holder: Item {
        implicitWidth: tile.tileWidth
        implicitHeight: column.implicitHeight + 24
        Column {
            id: column
            y: 12
            width: tile.tileWidth
            spacing: 10
        }
    }
    contentItem: holder
}
