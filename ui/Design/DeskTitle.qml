import QtQuick
import Tarvik.Design

// A desktop display title: the condensed extra-bold italic face at a fixed size, upper case
// when `caps` is set.
Text {
    property real size: 40
    property bool caps: true

    font: {
        const f = KitText.titleFont(size)
        f.capitalization = caps ? Font.AllUppercase : Font.MixedCase
        return f
    }
    color: Desk.ink
    textFormat: Text.PlainText
}
