import QtQuick
import Tarvik.Design
import Tarvik.Devices

// The last line of a sources panel: still looking for the role's devices.
Item {
    id: row
    required property string role
    required property DevicesViewModel model
    property bool more: false
    implicitHeight: 42
    implicitWidth: line.implicitWidth + 15
    Accessible.role: Accessible.StaticText
    Accessible.name: text.text

    Row {
        id: line
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        DeskScanDot {
            anchors.verticalCenter: parent.verticalCenter
            color: DeskRoleColors.of(row.role)
        }
        DeskText {
            id: text
            objectName: "scanningText"
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "secondary"
            color: Desk.ink2
            text: (row.more ? "Looking for more " : "Looking for ") + row.model.roleText(row.role, "plural") + "\u2026"
        }
    }
}
