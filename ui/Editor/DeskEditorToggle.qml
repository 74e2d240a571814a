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
    Rectangle {
        x: toggle.checked ? toggle.width - width - 2 : 2
        y: 2
        width: toggle.height - 4
        height: width
        radius: width / 2
        color: "white"
    }
    // The switch for the keyboard and assistive tools, over the whole capsule.
    DeskPressable {
        objectName: "editorToggleControl"
        anchors.fill: parent
        radius: toggle.radius
        text: toggle.label
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: toggle.checked
        onClicked: toggle.toggled(!toggle.checked)
    }
}
