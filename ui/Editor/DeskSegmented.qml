pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Editor

// A segmented choice: one capsule per option (its value and label) sharing the row, the selected one
// in ink on the page colour. A click emits `picked(value)`, also for the selected segment.
Rectangle {
    id: control

    property list<editorChoice> options
    property string selection: ""
    property real segmentHeight: 30
    signal picked(string value)

    implicitHeight: segmentHeight + 6
    radius: height / 2
    color: Desk.bg

    Row {
        id: row
        x: 3
        y: 3
        width: control.width - 6
        Repeater {
            model: control.options
            Rectangle {
                id: segment
                required property editorChoice modelData
                required property int index
                readonly property bool selected: modelData.value === control.selection
                objectName: "segment-" + modelData.value
                width: row.width / Math.max(1, control.options.length)
                height: control.segmentHeight
                radius: height / 2
                color: selected ? Desk.ink : "transparent"
                // A new choice eases out over 0.15 s, its capsule and its label alike.
                Behavior on color { enabled: TarvikMotion.animates; ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }
                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: segment.modelData.label
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), control.segmentHeight < 30 ? 12 : 13)
                    objectName: "segmentLabel"
                    color: segment.selected ? Desk.bg : Desk.ink2
                    Behavior on color { enabled: TarvikMotion.animates; ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }
                }
                DeskPressable {
                    anchors.fill: parent
                    radius: segment.radius
                    text: segment.modelData.label
                    Accessible.role: Accessible.RadioButton
                    Accessible.checkable: true
                    Accessible.checked: segment.selected
                    onClicked: control.picked(segment.modelData.value)
                }
            }
        }
    }
}
