pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Account

// Equal-width buttons for one of a few options; a click always reports its
// option, also the one already selected.
Rectangle {
    id: segmented
    property list<accountSexOption> options
    property string selection: ""
    signal select(string option)

    objectName: "segmented"
    implicitHeight: 44
    height: implicitHeight
    radius: 10
    color: Desk.wash
    Row {
        id: segments
        x: 4
        y: 4
        width: segmented.width - 8
        spacing: 4
        Repeater {
            model: segmented.options
            DeskStyledButton {
                id: segment
                required property accountSexOption modelData
                readonly property bool chosen: segmented.selection !== "" && segmented.selection === modelData.value
                objectName: "segment-" + modelData.value
                width: (segments.width - (segmented.options.length - 1) * 4) / segmented.options.length
                height: 36
                kind: chosen ? "hot" : "ghost"
                outlineRadius: 9
                Accessible.name: modelData.title
                Accessible.selected: chosen
                contentItem: DeskText {
                    textStyle: "label"
                    text: segment.modelData.title
                    color: segment.ink
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: segmented.select(segment.modelData.value)
            }
        }
    }
}
