pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A segmented picker on a capsule track: the selected segment sits on a raised capsule. The
// owner keeps the selection; choosing a segment reports it through `chosen`.
Rectangle {
    id: track

    // [{ value, title }] in display order.
    property var options: []
    property var selection
    signal chosen(var value)

    implicitWidth: row.implicitWidth + 6
    implicitHeight: 30
    radius: height / 2
    color: Desk.wash

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: track.options
            delegate: Rectangle {
                id: segment
                required property var modelData
                readonly property bool selected: modelData.value === track.selection
                objectName: "segment." + modelData.value
                width: label.implicitWidth + 18
                height: 24
                radius: 12
                color: selected ? Desk.panel2 : "transparent"
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.title
                Accessible.checked: selected
                // A controller's ring takes the capsule's shape.
                readonly property bool controllerTarget: true
                readonly property bool controllerPrimary: false
                readonly property real controllerCornerRadius: 1.7976931348623157e308
                // The raised capsule casts black at 18 %, blurred by 1.5 and 1 down.
                DeskShadow {
                    objectName: "segmentShadow"
                    visible: segment.selected
                    z: -1
                    anchors.fill: parent
                    anchors.margins: -spread
                    color: Qt.rgba(0, 0, 0, 0.18)
                    radius: 1.5
                    offsetY: 1
                    cornerRadius: 12
                }
                DeskText {
                    id: label
                    anchors.centerIn: parent
                    textStyle: "secondary"
                    color: segment.selected ? Desk.ink : Desk.ink2
                    text: segment.modelData.title
                }
                TapHandler { onTapped: track.chosen(segment.modelData.value) }
            }
        }
    }
}
