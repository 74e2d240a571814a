import QtQuick
import Tarvik.Design

// A heading of the ride screens: the app's sans face at the size and tracking of a text style.
Text {
    property string textStyle: "title3"

    textFormat: Text.PlainText
    font: {
        const f = DeskKit.heading(textStyle)
        f.letterSpacing = DeskKit.headingTracking(textStyle)
        return f
    }
}
