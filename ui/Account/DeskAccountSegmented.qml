import QtQuick
import Tarvik.Design
import Tarvik.Account

// Equal-width buttons for one of a few options ({value, title}); a click always reports its
// option, also the one already selected.
Rectangle {
    id: segmented
    property var options: []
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
                required property var modelData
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
                    text: modelData.title
                    color: parent.ink
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: segmented.select(modelData.value)
            }
        }
    }
}
