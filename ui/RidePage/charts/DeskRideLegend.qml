pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// The colour key of a widget: one entry per item ({label, color, box}), a line swatch or, with
// `box`, a square one, and the label on one line at its full width. A box item may give `colors`
// (a series drawn in several colours, as the plan is in its zones): its box shows them side by side.
Row {
    id: legend

    property var items: []

    objectName: "ride.legend"
    spacing: 14

    Repeater {
        model: legend.items
        Row {
            required property var modelData
            readonly property string label: modelData.label
            objectName: "ride.legendItem"
            spacing: 6
            Rectangle {
                id: swatch
                objectName: "ride.legendSwatch"
                readonly property var colors: parent.modelData.box && parent.modelData.colors && parent.modelData.colors.length > 0
                                              ? parent.modelData.colors : [parent.modelData.color]
                anchors.verticalCenter: parent.verticalCenter
                width: parent.modelData.box ? 9 : 12
                height: parent.modelData.box ? 9 : 2.5
                radius: parent.modelData.box ? 2 : 1.25
                color: swatch.colors[0]
                clip: swatch.colors.length > 1
                Row {
                    visible: swatch.colors.length > 1
                    Repeater {
                        model: swatch.colors.length > 1 ? swatch.colors : []
                        Rectangle {
                            required property color modelData
                            width: swatch.width / swatch.colors.length
                            height: swatch.height
                            color: modelData
                        }
                    }
                }
            }
            DeskText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "secondary"
                color: Desk.ink2
                text: parent.modelData.label
                maximumLineCount: 1
            }
        }
    }
}
