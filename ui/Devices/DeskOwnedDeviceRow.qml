import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Devices

// One device the rider owns: its name and roles, whether it is in use, and "Forget".
Item {
    id: row
    // {id, name, roles, inUse} as the devices model gives it.
    required property deskOwnedDeviceLine device
    required property DevicesViewModel model

    objectName: "ownedDevice_" + device.id
    implicitHeight: 60
    Accessible.role: Accessible.Grouping
    Accessible.name: device.name

    Column {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        DeskText { textStyle: "itemTitle"; color: Desk.ink; text: row.device.name; maximumLineCount: 1 }
        DeskRoleLabels { roles: row.device.roles; model: row.model }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            Rectangle {
                visible: row.device.inUse
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: Desk.ok
            }
            DeskText {
                objectName: "ownedUse"
                textStyle: "secondary"
                color: row.device.inUse ? Desk.ink2 : Desk.ink3
                text: row.device.inUse ? "In use" : "Not in use"
            }
        }
        DeskPressable {
            id: forget
            objectName: "forget"
            width: forgetText.implicitWidth + 20
            height: 32
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.Button
            Accessible.name: "Forget " + row.device.name
            DeskText {
                id: forgetText
                anchors.centerIn: parent
                textStyle: "label"
                color: forget.hovered || forget.visualFocus ? VelmoraPalette.danger : Desk.ink2
                text: "Forget"
            }
            onClicked: row.model.forgetDevice(row.device.id)
            ToolTip.visible: forget.hovered
            ToolTip.delay: 600
            ToolTip.text: "Forget " + row.device.name + ". Pair it again to use it."
        }
    }
}
