pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The numbers under the profile chart: the whole ride or the selection (eyebrow, title and its
// span), then as many of its cells as the width holds, each with a hairline at its left.
Item {
    id: strip

    required property RidePageHost host

    readonly property rideRangeStripContent content: {
        const f = host ? host.focus : null
        if (f) { f.hasSelection; f.selectionTitle; f.blockCount }
        return DeskRideWidgets.rangeStrip(host, width > 0 ? width : 1000)
    }

    objectName: "ride.rangeStrip"
    width: parent ? parent.width : 1000
    implicitHeight: Math.max(lead.implicitHeight, 46)
    Accessible.role: Accessible.StaticText
    Accessible.name: {
        const parts = [content.eyebrow, content.title, content.span]
        for (let i = 0; i < content.cells.length; ++i) {
            const c = content.cells[i]
            parts.push(DeskRideWidgets.spoken([c.title, c.value + (c.unit ? " " + c.unit : "")], " "))
        }
        return DeskRideWidgets.spoken(parts)
    }

    Column {
        id: lead
        width: 150
        spacing: 4
        DeskText {
            objectName: "ride.rangeEyebrow"
            textStyle: "eyebrow"
            color: strip.content.whole ? Desk.ink3 : Desk.sun
            text: strip.content.eyebrow
        }
        DeskText {
            objectName: "ride.rangeTitle"
            width: parent.width
            elide: Text.ElideRight
            textStyle: "label"
            color: Desk.ink
            text: strip.content.title
        }
        RideNumeral {
            objectName: "ride.rangeSpan"
            text: strip.content.span
            size: 12
            weight: Font.Medium
            color: Desk.ink2
        }
    }
    Row {
        x: 150
        width: strip.width - 150
        Repeater {
            id: cells
            model: strip.content.cells
            Item {
                id: rangeCell
                required property rideRangeCell modelData
                objectName: "ride.rangeCell"
                width: (strip.width - 150) / Math.max(cells.count, 1)
                height: strip.implicitHeight
                clip: true
                Rectangle { width: 1; height: parent.height; color: Desk.line }
                Column {
                    x: 12
                    spacing: 6
                    DeskText {
                        objectName: "ride.rangeCellTitle"
                        textStyle: "caption"
                        color: Desk.ink3
                        text: rangeCell.modelData.title
                    }
                    DeskRideReading {
                        objectName: "ride.rangeCellValue"
                        number: rangeCell.modelData.value
                        unit: rangeCell.modelData.unit
                        size: 16
                        color: rangeCell.modelData.inked ? rangeCell.modelData.color : Desk.ink
                        // A value wider than its cell shrinks, down to 70 %, before it is cut.
                        transformOrigin: Item.TopLeft
                        scale: implicitWidth > 0 ? Math.max(0.7, Math.min(1, (parent.parent.width - 12) / implicitWidth)) : 1
                    }
                }
            }
        }
    }
}
