pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design

// A button drawn as a settings row: its title in the accent colour (the danger colour when
// destructive) across the row, washed while pressed or under the pointer, and dimmed while disabled.
AbstractButton {
    id: row

    property bool destructive: false
    // A replacement for the plain title, for rows that show more (a detail, an arrow).
    property Component label: null

    width: parent ? parent.width : 0
    implicitHeight: Math.max(40, implicitContentHeight)
    hoverEnabled: true
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        x: -8
        width: row.width + 16
        height: row.height
        radius: 8
        // The wash at its own strength under the pointer, 1.6 times as strong while pressed.
        readonly property real strength: row.pressed ? 1.6 : (row.hovered && row.enabled ? 1 : 0)
        color: KitColors.withOpacity(Desk.wash, strength)
    }
    // A DeskLoader rather than a Loader: a Loader refuses a label component bound to its file.
    contentItem: DeskLoader {
        sourceComponent: row.label ? row.label : plain
    }
    Component {
        id: plain
        DeskText {
            text: row.text
            textStyle: "label"
            color: row.destructive ? VelmoraPalette.danger : Desk.sun
            verticalAlignment: Text.AlignVCenter
        }
    }
}
