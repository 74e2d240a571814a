pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Library

// How a workout's planned time splits over the rider's power zones: a thin bar of zone
// segments and a legend of zone labels and shares. `segments` come ready from the model;
// `solid` takes the day palette's zone colours.
Column {
    id: bar

    property list<zoneShare> segments
    property bool solid: false

    readonly property var colors: solid ? Desk.dayZones : VelmoraPalette.zones
    function color(index) { return colors[index % colors.length] }

    objectName: "zoneBar"
    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Time in zone")

    Row {
        id: strip
        width: bar.width
        height: 8
        spacing: 2
        Repeater {
            model: bar.segments
            Rectangle {
                required property zoneShare modelData
                objectName: "zoneSegment"
                width: Math.max(modelData.share * (bar.width - (bar.segments.length - 1) * 2), 3)
                height: 8
                radius: 3
                color: bar.color(modelData.index)
                DeskHoverTip { text: parent.modelData.help }
            }
        }
    }
    Row {
        spacing: 14
        Repeater {
            model: bar.segments
            Item {
                id: entry
                required property zoneShare modelData
                objectName: "zoneLegend"
                width: entryRow.implicitWidth
                height: entryRow.implicitHeight
                Row {
                    id: entryRow
                    spacing: 5
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: bar.color(entry.modelData.index) }
                    DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink; text: entry.modelData.label }
                    DeskText { objectName: "zoneLegendPercent"; anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; monospacedDigits: true; color: Desk.ink2; text: entry.modelData.percent }
                }
                DeskHoverTip { text: entry.modelData.help }
            }
        }
    }
}
