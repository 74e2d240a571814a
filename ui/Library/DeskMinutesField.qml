import QtQuick
import Tarvik.Design

// A minutes field of the own length range: whole minutes, centred, in a small capsule; an empty
// field shows its prompt. The page reads the text when it changes.
Rectangle {
    id: field

    property string shown: ""
    property string prompt: ""
    property string accessibleName: ""
    signal edited(string text)

    implicitWidth: 56
    implicitHeight: 28
    radius: 14
    color: Desk.panel2
    TextInput {
        id: input
        activeFocusOnTab: true
        anchors.fill: parent
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        text: field.shown
        objectName: "minutesInput"
        font: VelmoraFont.tabular(KitText.font(KitText.Body))
        color: Desk.ink
        validator: IntValidator { bottom: 0; top: 9999 }
        Accessible.name: field.accessibleName
        onTextEdited: field.edited(text)
    }
    DeskText {
        anchors.centerIn: parent
        visible: input.text === ""
        text: field.prompt
        color: Desk.ink3
    }
}
