pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// Labelled numbers in two columns: value and unit over a small caption, row by row.
Grid {
    id: grid

    // [{value, unit, label}]
    property var readings: []

    objectName: "climbDetails"
    columns: 2
    rowSpacing: 10
    columnSpacing: 8

    // Counted rather than handed the list: a new list each second with the same readings keeps
    // the items, so their numbers roll instead of being made anew.
    Repeater {
        model: grid.readings.length
        Column {
            id: item
            required property int index
            readonly property var modelData: grid.readings[index] || ({})
            objectName: "climbDetail"
            width: (grid.width - grid.columnSpacing) / 2
            spacing: 1
            Accessible.role: Accessible.StaticText
            Accessible.name: [modelData.value, modelData.unit, modelData.label].filter(t => t !== "").join(" ")
            Row {
                spacing: 3
                RideNumeral {
                    objectName: "climbDetailValue"
                    flips: true
                    text: item.modelData.value
                    size: 20; weight: Font.Bold; color: DarkDesk.ink
                }
                Text {
                    visible: item.modelData.unit !== ""
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 2
                    text: item.modelData.unit
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 15)
                    color: DarkDesk.ink2
                }
            }
            Text {
                text: item.modelData.label
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 11)
                color: DarkDesk.ink2
                elide: Text.ElideRight
                width: item.width
            }
        }
    }
}
