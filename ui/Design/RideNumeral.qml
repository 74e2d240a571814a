import QtQuick
import Tarvik.Design

// Ride numbers: digit runs in the mono face, the rest in the text face, at one size.
Row {
    id: numeral

    property string text
    property real size: 20
    property int weight: Font.Bold
    property color color: Desk.ink

    Repeater {
        model: DeskKit.numeral(numeral.text, numeral.size, numeral.weight)
        Text {
            required property var modelData
            text: modelData.text
            textFormat: Text.PlainText
            font: modelData.font
            color: numeral.color
        }
    }
}
