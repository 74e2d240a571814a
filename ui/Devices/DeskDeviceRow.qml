import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Devices

// One device choice for a role: a pick mark (or a plus for a device found nearby), the name
// with role labels and a note, then "In use", the signal or "Not nearby", and "Use" or "Pair".
Item {
    id: row
    required property string role
    // The option as the devices model gives it (optionsFor, nearbyRowList).
    required property deskDeviceOptionLine option
    required property DevicesViewModel model
    property bool prominent: false

    readonly property bool nearby: option.source === "nearby"
    readonly property bool pairingThis: nearby && model.pairingID === option.id
    readonly property bool busy: model.pairingID !== ""
    readonly property color roleColor: DeskRoleColors.of(role)

    objectName: "deviceRow_" + option.id
    implicitHeight: 44
    implicitWidth: 480

    function use() {
        row.model.useOption(row.role, row.option.id)
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: row.option.inUse ? Qt.rgba(row.roleColor.r, row.roleColor.g, row.roleColor.b, 0.1)
             : hover.hovered && !row.nearby ? Desk.wash : "transparent"
    }
    HoverHandler { id: hover }

    Row {
        id: lead
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Item {
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            Icon { visible: row.nearby; anchors.centerIn: parent; name: "plus"; size: 15; color: Desk.ink3 }
            DeskPick { visible: !row.nearby; anchors.centerIn: parent; on: row.option.inUse; color: row.roleColor }
        }
        DeskText {
            objectName: "deviceRowName"
            anchors.verticalCenter: parent.verticalCenter
            text: row.option.name
            font: VelmoraFont.face(VelmoraFont.name(row.option.inUse ? Font.DemiBold : Font.Normal, false), 13)
            color: Desk.ink
            maximumLineCount: 1
        }
        DeskRoleLabels {
            visible: row.option.roles.length > 0
            anchors.verticalCenter: parent.verticalCenter
            roles: row.option.roles
            model: row.model
        }
        DeskText {
            objectName: "deviceRowDetail"
            visible: row.option.detail !== ""
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "secondary"
            color: Desk.ink2
            text: row.option.detail
        }
    }
    // The name of a remembered device (or the trainer) picks it too.
    DeskPressable {
        objectName: "deviceRowPick"
        visible: !row.nearby
        enabled: !row.busy
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: trail.left
        radius: 8
        text: row.option.useLabel
        onClicked: row.use()
    }

    Row {
        id: trail
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        DeskText {
            objectName: "deviceRowInUse"
            visible: row.option.inUse
            anchors.verticalCenter: parent.verticalCenter
            rightPadding: 6
            textStyle: "secondary"
            color: Desk.ink2
            text: "In use"
        }
        DeskSignalBars {
            visible: !row.option.inUse && row.option.bars > 0
            anchors.verticalCenter: parent.verticalCenter
            bars: row.option.bars
        }
        DeskText {
            objectName: "deviceRowNotNearby"
            visible: !row.option.inUse && row.option.bars === 0 && row.option.notNearby
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "secondary"
            color: Desk.ink2
            text: "Not nearby"
        }
        Row {
            objectName: "deviceRowPairing"
            visible: row.pairingThis
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            DeskSpinner { width: 16; height: 16; ink: Desk.sun; running: parent.visible; anchors.verticalCenter: parent.verticalCenter }
            DeskText { textStyle: "label"; color: Desk.sun; text: "Pairing\u2026"; anchors.verticalCenter: parent.verticalCenter }
        }
        DeskStyledButton {
            id: action
            objectName: row.nearby ? "deviceRowPair" : "deviceRowUse"
            visible: !row.option.inUse && !row.pairingThis
            anchors.verticalCenter: parent.verticalCenter
            kind: row.nearby && row.prominent ? "primary" : "glass"
            outlineRadius: 8.96
            enabled: !row.busy
            Accessible.name: row.nearby ? "Pair " + row.option.name : row.option.useLabel
            contentItem: DeskButtonLabel { title: row.nearby ? "Pair" : "Use"; size: 32; color: action.ink }
            onClicked: row.nearby ? row.model.pairOption(row.role, row.option.id) : row.use()
        }
    }
}
