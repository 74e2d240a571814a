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
            delegate: DeskPressable {
                id: segment
                required property var modelData
                readonly property bool selected: modelData.value === track.selection
                objectName: "segment." + modelData.value
                width: label.implicitWidth + 18
                height: 24
                radius: 12
                text: modelData.title
                Accessible.role: Accessible.RadioButton
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: track.chosen(segment.modelData.value)
                // A controller's ring takes the capsule's shape.
                controllerTarget: true
                readonly property bool controllerPrimary: false
                controllerCornerRadius: 1.7976931348623157e308
                background: Rectangle {
                    radius: 12
                    color: segment.selected ? Desk.panel2 : "transparent"
                }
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
            }
        }
    }
}
