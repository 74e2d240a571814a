import QtQuick
import QtQuick.Controls
import Tarvik.Design

// A settings row with a switch: the label, a flexible space, the switch. `toggled(on)` reports the
// rider's change; `checked` should be bound to the stored value.
Item {
    id: row

    property string text: ""
    property bool checked: false
    property string identifier: ""
    signal toggled(bool on)

    objectName: identifier
    width: parent ? parent.width : 0
    height: Math.max(40, label.implicitHeight + 12)
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked

    DeskText {
        id: label
        anchors.left: parent.left
        anchors.right: control.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        textStyle: "body"
        color: Desk.ink
        wrapMode: Text.WordWrap
    }
    DeskToggleSwitch {
        id: control
        objectName: row.identifier !== "" ? row.identifier + ".switch" : "settingsSwitch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: row.checked
        focusPolicy: Qt.TabFocus
        Accessible.name: row.text
        onToggled: {
            row.toggled(checked)
            checked = Qt.binding(function() { return row.checked })
        }
    }
}
