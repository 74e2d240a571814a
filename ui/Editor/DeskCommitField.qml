import QtQuick
import Tarvik.Design

// One line of typed text over a private draft: it shows `text` (and takes it again whenever it
// changes from outside), and hands the draft to `commit` on Return, when it loses focus and
// when it leaves the screen; what `commit` returns is shown next.
TextInput {
    id: input

    required property string fieldId
    // The value's current text, from outside.
    property string sourceText: ""
    // Draft text -> text to show next.
    property var commit: function(draft) { return draft }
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
    onAccepted: text = commit(text)
    onActiveFocusChanged: {
        if (activeFocus) {
            if (focusState)
                focusState.field = fieldId
            return
        }
        text = commit(text)
        if (focusState && focusState.field === fieldId)
            focusState.field = ""
    }
    Component.onDestruction: {
        commit(text)
        if (focusState && focusState.field === fieldId)
            focusState.field = ""
    }
}
