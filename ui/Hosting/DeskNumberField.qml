import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Hosting

// A small typed number box: numbers only, at most three; an in-range number is stored as it is
// typed, Return or leaving the box settles it (empty or unreadable: the held value; outside the
// range: the nearest end). The arrow keys step through the owner. It never changes `value`.
TextField {
    id: field

    property int value
    property int lower
    property int upper
    signal stored(int n)
    signal stepped(int delta)

    objectName: "numberField"
    height: 30
    padding: 0
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter
    color: Desk.ink
    font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 16)
    selectByMouse: true
    Accessible.name: qsTr("Riders")
    background: Rectangle {
        radius: 8
        color: Desk.wash
        border.color: field.activeFocus ? Desk.sun : Desk.line2
        border.width: field.activeFocus ? 1.5 : 1
    }

    DeskNumberFieldLogic { id: rules; lower: field.lower; upper: field.upper }

    function commit() {
        const n = rules.commit(text, value)
        field.stored(n)
        text = String(n)
    }
    Component.onCompleted: text = String(value)
    onValueChanged: if (!rules.keepsText(text, value, activeFocus)) text = String(value)
    onTextChanged: {
        const clean = rules.clean(text)
        if (clean !== text) {
            text = clean
            return
        }
        const n = rules.typed(text)
        if (n !== undefined)
            field.stored(n)
    }
    onActiveFocusChanged: if (!activeFocus) commit()
    // Return settles the number here and goes no further: it is not the sheet's Next.
    Keys.onReturnPressed: (event) => { commit(); event.accepted = true }
    Keys.onEnterPressed: (event) => { commit(); event.accepted = true }
    Keys.onUpPressed: (event) => { field.stepped(1); event.accepted = true }
    Keys.onDownPressed: (event) => { field.stepped(-1); event.accepted = true }
}
