import QtQuick
import Tarvik.Design
import Tarvik.Account

// One line of text over a private draft, offered to `commit` on Return, on loss of focus and
// when the field leaves the screen; a refused draft shows the stored value again. An editor of
// the account page overrides `commit` with its field's save. Private to the account's editors:
// the library editor's field of the same name shares nothing with it.
Rectangle {
    id: field
    property string prompt: ""
    property string value: ""
    property string unit: ""
    property bool big: false
    // The typed text, kept here so that a save on leaving the screen still reads it.
    property string draft: ""
    readonly property bool focused: input.activeFocus

    // Whether the typed text was taken; a refusal shows the stored value again.
    function commit(text: string): bool { return true }
    function show(text: string) {
        draft = text
        input.text = text
    }
    function save() {
        if (field.draft === field.value)
            return
        if (!field.commit(field.draft))
            field.show(field.value)
    }

    objectName: "commitField"
    implicitWidth: 180
    implicitHeight: big ? 64 : 44
    height: implicitHeight
    radius: 12
    color: Desk.wash
    border.width: focused ? 1.5 : 0
    border.color: Desk.sun
    Component.onCompleted: show(value)
    Component.onDestruction: save()
    onValueChanged: if (!input.activeFocus) show(value)

    Row {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 6
        TextInput {
            activeFocusOnTab: true
            id: input
            objectName: "commitInput"
            width: parent.width - (unitText.visible ? unitText.width + 6 : 0)
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            selectByMouse: true
            color: Desk.ink
            selectionColor: Desk.sun
            inputMethodHints: Qt.ImhNoPredictiveText
            // Digits of equal width in both: the text face's small field takes tabular figures.
            font: field.big ? VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 24)
                            : VelmoraFont.tabular(VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13))
            Accessible.name: field.prompt
            onTextChanged: field.draft = text
            onAccepted: field.save()
            onActiveFocusChanged: if (!activeFocus) field.save()
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: input.text === ""
                text: field.prompt
                textFormat: Text.PlainText
                color: Desk.ink3
                font: input.font
            }
        }
        Text {
            id: unitText
            anchors.baseline: input.baseline
            visible: field.unit !== ""
            text: field.unit
            textFormat: Text.PlainText
            color: Desk.ink2
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), field.big ? 15 : 13)
        }
    }
}
