pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A segmented choice of the widget settings: one equal button per option on a Desk.panel
// rounded rectangle, the selected one on Desk.panel2. `options` holds {value, title}.
Rectangle {
    id: control

    required property var options
    required property string selection
    signal chosen(string value)

    implicitHeight: 38
    radius: 10
    color: Desk.panel

    Row {
        x: 3; y: 3
        spacing: 2
        Repeater {
            model: control.options
            Rectangle {
                id: option
                required property var modelData
                readonly property bool selected: modelData.value === control.selection
                objectName: "ride.segment." + modelData.value
                width: (control.width - 6 - 2 * (control.options.length - 1)) / control.options.length
                height: 32
                radius: 8
                color: selected ? Desk.panel2 : "transparent"
                DeskText { anchors.centerIn: parent; textStyle: "label"; color: option.selected ? Desk.ink : Desk.ink2; text: option.modelData.title }
                DeskPressable {
                    anchors.fill: parent
                    radius: 8
                    text: option.modelData.title
                    Accessible.role: Accessible.RadioButton
                    Accessible.checkable: true
                    Accessible.checked: option.selected
                    onClicked: control.chosen(option.modelData.value)
                }
            }
        }
    }
}
