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
    Switch {
        id: control
        objectName: row.identifier !== "" ? row.identifier + ".switch" : "settingsSwitch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: row.checked
        focusPolicy: Qt.TabFocus
        Accessible.name: row.text
        // A rounded switch in the accent colour while on.
        indicator: Rectangle {
            implicitWidth: 40
            implicitHeight: 24
            x: control.leftPadding
            y: (control.height - height) / 2
            radius: 12
            color: control.checked ? Desk.sun : Desk.line2
            border.color: control.visualFocus ? Desk.ink2 : "transparent"
            Rectangle {
                x: control.checked ? parent.width - width - 3 : 3
                y: 3
                width: 18
                height: 18
                radius: 9
                color: "white"
                Behavior on x { enabled: TarvikMotion.animates; NumberAnimation { duration: 120 } }
            }
        }
        onToggled: {
            row.toggled(checked)
            checked = Qt.binding(function() { return row.checked })
        }
    }
}
