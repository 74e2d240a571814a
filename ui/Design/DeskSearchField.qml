import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// The kit's one-line search box: magnifier, text field and, while there is text, a clear
// button, in a 38 pt capsule. The page owns the text and the focus: the field shows `text` and
// `focused`, and reports changes through `edited` and `focusEdited`.
Rectangle {
    id: field

    property string text: ""
    property bool focused: false
    signal edited(string text)
    signal focusEdited(bool focused)

    implicitWidth: 240
    implicitHeight: 38
    height: 38
    radius: height / 2
    color: Desk.panel
    border.width: 1
    border.color: Desk.line

    onFocusedChanged: {
        if (focused && !input.activeFocus)
            input.forceActiveFocus()
    }
    Component.onCompleted: {
        if (focused)
            input.forceActiveFocus()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10

        Icon {
            objectName: "searchGlyph"
            name: "search"
            size: 15
            color: Desk.ink2
        }

        TextInput {
            id: input
            objectName: "searchInput"
            activeFocusOnTab: true
            Layout.fillWidth: true
            text: field.text
            font: KitText.font(KitText.Body)
            color: Desk.ink
            selectionColor: Desk.sun
            selectedTextColor: "white"
            clip: true
            verticalAlignment: TextInput.AlignVCenter
            Accessible.role: Accessible.EditableText
            Accessible.name: "Search workouts"
            onTextEdited: field.edited(text)
            onActiveFocusChanged: {
                if (activeFocus !== field.focused)
                    field.focusEdited(activeFocus)
            }

            Text {
                objectName: "searchPrompt"
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: input.text === ""
                text: "Search"
                textFormat: Text.PlainText
                font: input.font
                color: Desk.ink3
            }
        }

        DeskPressable {
            id: clear
            objectName: "clearSearch"
            visible: field.text !== ""
            // Tab reaches it; a click leaves the keyboard in the field.
            focusPolicy: Qt.TabFocus
            radius: 7.5
            implicitWidth: 15
            implicitHeight: 15
            Accessible.role: Accessible.Button
            Accessible.name: "Clear search"
            contentItem: Icon { name: "clear"; size: 15; color: Desk.ink3 }
            onClicked: field.edited("")
        }
    }
}
