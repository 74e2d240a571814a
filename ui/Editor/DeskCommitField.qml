import QtQuick
import Tarvik.Design

// One line of typed text over a private draft: it shows `sourceText` (and takes it again whenever
// it changes from outside), and offers the draft in `committing` on Return, when it loses focus
// and when it leaves the screen; the handler writes what shows next into `text` (left alone, the
// draft stays).
TextInput {
    id: input
    activeFocusOnTab: true

    required property string fieldId
    // The value's current text, from outside.
    property string sourceText: ""
    // The draft to commit; the handler sets `text` to what shows next.
    signal committing(string draft)
    property DeskEditorFocus focusState: null
    property bool centred: true

    objectName: "commitField"
    clip: true
    selectByMouse: true
    color: Desk.ink
    selectionColor: Desk.sun
    horizontalAlignment: centred ? TextInput.AlignHCenter : TextInput.AlignLeft
    verticalAlignment: TextInput.AlignVCenter
    Component.onCompleted: text = sourceText
    onSourceTextChanged: text = sourceText
    onAccepted: input.committing(input.text)
    onActiveFocusChanged: {
        if (activeFocus) {
            if (focusState)
                focusState.field = fieldId
            return
        }
        input.committing(input.text)
        if (focusState && focusState.field === fieldId)
            focusState.field = ""
    }
    Component.onDestruction: {
        input.committing(input.text)
        if (focusState && focusState.field === fieldId)
            focusState.field = ""
    }
}
