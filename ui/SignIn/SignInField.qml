import QtQuick
import Tarvik.Design
import Tarvik.SignIn

// A field of the sign-in card: medium 17 on the wash, a sun border while focused.
Rectangle {
    id: field

    property alias text: input.text
    property string placeholder
    property bool secret: false
    property alias input: input
    signal accepted()

    implicitHeight: 48
    radius: 12
    color: DarkDesk.wash
    border.width: 1.5
    border.color: input.activeFocus ? DarkDesk.sun : "transparent"

    TextInput {
        id: input
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        verticalAlignment: TextInput.AlignVCenter
        color: DarkDesk.ink
        selectionColor: DarkDesk.sun
        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 17)
        echoMode: field.secret ? TextInput.Password : TextInput.Normal
        inputMethodHints: Qt.ImhNoPredictiveText | (field.secret ? Qt.ImhSensitiveData : Qt.ImhEmailCharactersOnly)
        clip: true
        activeFocusOnTab: true
        Accessible.name: field.placeholder
        onAccepted: field.accepted()
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: input.text.length === 0
            text: field.placeholder
            textFormat: Text.PlainText
            color: DarkDesk.ink3
            font: input.font
        }
    }
}
