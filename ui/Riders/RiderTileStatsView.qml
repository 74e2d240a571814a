import QtQuick
import Tarvik.Design
import Tarvik.Riders

// Up to two lines of riding totals under a rider's name: the value, then its period.
Column {
    id: view

    // The tile's figures (riderTileStat) in order.
    property var stats: []

    spacing: 2
    Accessible.role: Accessible.StaticText
    Accessible.name: stats.map(line => line.value + " " + line.suffix).join(", ")

    Repeater {
        model: view.stats
        delegate: Row {
            id: line
            required property riderTileStat modelData
            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            spacing: 4
            Text {
                objectName: "tileStatValue"
                text: line.modelData.value
                textFormat: Text.PlainText
                color: VelmoraPalette.ink
                font: VelmoraFont.tabular(VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13))
            }
            Text {
                text: line.modelData.suffix
                textFormat: Text.PlainText
                color: VelmoraPalette.muted
                font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
            }
        }
    }
}
