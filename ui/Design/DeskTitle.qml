import QtQuick
import Tarvik.Design

// A desktop display title: the condensed extra-bold italic face at a fixed size, upper case
// when `caps` is set; with `monospacedDigits`, the face's own figures of equal width.
Text {
    property real size: 40
    property bool caps: true
    property bool monospacedDigits: false

    font: {
        const f = monospacedDigits ? VelmoraFont.tabular(KitText.titleFont(size)) : KitText.titleFont(size)
        f.capitalization = caps ? Font.AllUppercase : Font.MixedCase
        return f
    }
    color: Desk.ink
    textFormat: Text.PlainText
}
