pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A heading of the ride screens: the app's sans face at the size and tracking of a text style.
Text {
    property string textStyle: "title3"

    textFormat: Text.PlainText
    font: {
        const f = KitSharedText.heading(KitSharedText.styleNamed(textStyle))
        f.letterSpacing = KitSharedText.headingTracking(KitSharedText.styleNamed(textStyle))
        return f
    }
}
