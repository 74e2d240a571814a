pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// One line of the time and the values at a scrubbed position. `items` is a list of
// {label, value, color}; `fixedSize` (undefined for the standard size) sets an exact size and
// scales spacing and dots with it. Given a width too narrow for it, the line shrinks down to
// 0.7 of its size, then is cut.
Item {
    id: readout

    property string time
    property var items: []
    property var fixedSize: undefined
    readonly property var metrics: KitCharts.readout(fixedSize)
    // How far the line is shrunk to fit the width it is given.
    readonly property real fit: width > 0 && line.implicitWidth > width ? Math.max(metrics.minimumScale, width / line.implicitWidth) : 1

    implicitWidth: line.implicitWidth
    implicitHeight: line.implicitHeight
    clip: line.implicitWidth * fit > width + 0.5
    Accessible.role: Accessible.StaticText
    Accessible.name: {
        let parts = [time]
        for (const item of items)
            parts.push(item.label + " " + item.value)
        return parts.join(", ")
    }

    Row {
        id: line
        objectName: "readoutLine"
        anchors.verticalCenter: parent.verticalCenter
        scale: readout.fit
        transformOrigin: Item.Left
        spacing: readout.metrics.spacing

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
                    objectName: "readoutValue"
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData.value
                    font: readout.metrics.valueFont
                    color: VelmoraPalette.ink
                    minimumScale: readout.metrics.minimumScale
                }
            }
        }
    }
}
