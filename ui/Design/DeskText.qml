import QtQuick
import Tarvik.Design

// Text in one of the desktop text styles: face, size, tracking, letter case and, unless the
// caller sets `color`, the style's own colour. Always plain text.
Text {
    id: root

    // "pageTitle", "title", "itemTitle", "body", "label", "secondary", "link", "caption",
    // "eyebrow", "statLarge", "stat" or "statSmall".
    property string textStyle: "body"
    // The style's upper case for pageTitle and eyebrow; false keeps the written case.
    property bool styleCase: true
    // Equal-width digits, so a count or a length keeps its width as its digits change.
    property bool monospacedDigits: false
    // The appearance the style's colour is read in; a text on a screen that is always dark says so.
    property bool dark: Appearance.dark

    font: monospacedDigits ? VelmoraFont.tabular(KitText.font(KitText.styleNamed(textStyle), styleCase))
                           : KitText.font(KitText.styleNamed(textStyle), styleCase)
    color: KitText.color(KitText.styleNamed(textStyle), root.dark)
    textFormat: Text.PlainText
}
