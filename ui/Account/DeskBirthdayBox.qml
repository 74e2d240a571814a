import QtQuick
import Tarvik.Design
import Tarvik.Account

// One box of the birthday field: digits centred over their placeholder.
Rectangle {
    id: box
    property string placeholder
    property string label
    property alias input: boxInput
    signal edited()
    height: 44
    radius: 12
    color: Desk.wash
    border.width: boxInput.activeFocus ? 1.5 : 0
    border.color: Desk.sun
    TextInput {
        activeFocusOnTab: true
        id: boxInput
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        color: Desk.ink
        selectByMouse: true
        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 16)
        Accessible.name: box.label
        onTextChanged: box.edited()
        onAccepted: focus = false
        Text {
            anchors.centerIn: parent
            visible: boxInput.text === ""
            text: box.placeholder
            textFormat: Text.PlainText
            color: Desk.ink3
            font: boxInput.font
        }
    }
}
