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
        color: Desk.wash
        opacity: row.pressed ? 1 : (row.hovered && row.enabled ? 0.62 : 0)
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
