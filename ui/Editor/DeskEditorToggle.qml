import QtQuick
import Tarvik.Design

// A small switch: a capsule tinted with the go colour while on; a click emits `toggled(on)`.
Rectangle {
    id: toggle

    property bool checked: false
    property string label: ""
    signal toggled(bool on)

    implicitWidth: 32
    implicitHeight: 18
    radius: height / 2
    color: checked ? Desk.go : Desk.line2
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.checked: checked
    Rectangle {
        x: toggle.checked ? toggle.width - width - 2 : 2
        y: 2
        width: toggle.height - 4
        height: width
        radius: width / 2
        color: "white"
    }
    TapHandler { onTapped: toggle.toggled(!toggle.checked) }
}
