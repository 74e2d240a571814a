import QtQuick
import QtQuick.Controls
import Tarvik.Design

// The time of day of a start, typed in place in the rider's own 12- or 24-hour form. Return or
// leaving the box settles it; a time that does not read goes back to the one held. Only the
// hour and minute change, never the day. Controlled: it shows `text` and emits `typed`.
TextField {
    id: field

    // The held time as the locale writes it.
    property string shownText
    // A typed time to take; the holder shows it back through `shownText` when it did.
    signal typed(string text)

    objectName: "timeField"
    implicitWidth: Math.max(64, contentWidth + 4)
    padding: 0
    background: null
    color: Desk.ink
    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, true), 14)
    selectByMouse: true
    Accessible.name: qsTr("Time")
    text: shownText
    onShownTextChanged: if (!activeFocus) text = shownText
    function settle() {
        if (text !== shownText)
            field.typed(text)
        text = shownText
    }
    // Return settles the time here and goes no further: it is not the sheet's Next.
    Keys.onReturnPressed: (event) => { settle(); event.accepted = true }
    Keys.onEnterPressed: (event) => { settle(); event.accepted = true }
    onActiveFocusChanged: if (!activeFocus) settle()
}
