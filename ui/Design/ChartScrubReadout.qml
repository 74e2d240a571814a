pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// One line of the time and the values at a scrubbed position. `items` is a list of
// {label, value, color}; `fixedSize` (undefined for the standard size) sets an exact size and
// scales spacing and dots with it.
Row {
    id: readout

    property string time
    property var items: []
    property var fixedSize: undefined
    readonly property var metrics: KitCharts.readout(fixedSize)

    spacing: metrics.spacing
    Accessible.role: Accessible.StaticText
    Accessible.name: {
        let parts = [time]
        for (const item of items)
            parts.push(item.label + " " + item.value)
        return parts.join(", ")
    }

    NumericFlipText {
        objectName: "readoutTime"
        anchors.verticalCenter: parent.verticalCenter
        text: readout.time
        font: readout.metrics.timeFont
        color: VelmoraPalette.ink
        minimumScale: readout.metrics.minimumScale
    }

    Repeater {
        model: readout.items
        Row {
            required property var modelData
            anchors.verticalCenter: parent.verticalCenter
            spacing: readout.metrics.itemSpacing
            Accessible.name: modelData.label + " " + modelData.value
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: readout.metrics.dotDiameter
                height: width
                radius: width / 2
                color: parent.modelData.color
            }
            NumericFlipText {
                anchors.verticalCenter: parent.verticalCenter
                text: parent.modelData.value
                font: readout.metrics.valueFont
                color: VelmoraPalette.ink
                minimumScale: readout.metrics.minimumScale
            }
        }
    }
}
