pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// The colour key of a widget: one entry per item ({label, color, box}), a line swatch or, with
// `box`, a square one, and the label on one line at its full width.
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
                anchors.verticalCenter: parent.verticalCenter
                width: parent.modelData.box ? 9 : 12
                height: parent.modelData.box ? 9 : 2.5
                radius: parent.modelData.box ? 2 : 1.25
                color: parent.modelData.color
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
