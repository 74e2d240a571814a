import QtQuick
import Tarvik.Design

// A text label for a DeskStyledButton, sized like a DeskButton title of the same height: the
// label face of the size step, 0.42 × the step of padding on each side. Bind `color` to the
// button's ink.
Item {
    id: label

    property string title
    property real size: 40
    property alias color: text.color
    readonly property var metrics: KitButtons.metrics(size, true)

    implicitWidth: text.implicitWidth + 2 * metrics.padding
    implicitHeight: metrics.height

    Text {
        id: text
        anchors.fill: parent
        anchors.leftMargin: label.metrics.padding
        anchors.rightMargin: label.metrics.padding
        text: label.title
        textFormat: Text.PlainText
        font: label.metrics.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
