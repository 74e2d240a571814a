pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// A line of cells side by side, 20 pt apart, every cell as tall as the tallest; with a drop
// slot after them while editing when the row has room left.
Row {
    id: line

    required property RidePageHost host
    required property var cells
    property var slot: null

    readonly property real tallest: {
        let most = 0
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i)
            if (item)
                most = Math.max(most, item.implicitHeight)
        }
        return most
    }

    spacing: 20
    Repeater {
        id: repeater
        model: line.cells
        DeskRideGridCell {
            required property var modelData
            host: line.host
            cellData: modelData
            rowHeight: line.tallest
        }
    }
    DeskRideDropSlot {
        visible: line.slot !== null
        width: line.slot ? line.slot.width : 0
        height: Math.max(72, line.tallest)
        onDropped: (text) => line.host.drop(text, line.slot.before)
    }
}
