pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Devices

// Devices found nearby that the rider does not own yet: one line of names, or opened, a row
// with "Pair" for each.
Column {
    id: list
    required property DevicesViewModel model
    property bool open: false
    readonly property var nearby: (model.revision, model.nearbyDeviceList())
    readonly property var rows: (model.revision, model.nearbyRowList())

    objectName: "nearbyDevices"
    visible: nearby.length > 0
    spacing: 6

    DeskPressable {
        objectName: "nearbyToggle"
        width: list.width
        height: 24
        Accessible.role: Accessible.Button
        Accessible.name: list.model.nearbyToggleLabelText(list.open, list.nearby.length)
        DeskText {
            objectName: "nearbyTitle"
            x: 2
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "eyebrow"
            color: Desk.ink3
            text: list.model.nearbyTitleText(list.nearby.length)
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            DeskText { objectName: "nearbyToggleTitle"; textStyle: "label"; color: Desk.sun; text: list.model.nearbyToggleTitleText(list.open) }
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "chevron-down"; size: 12; color: Desk.sun; rotation: list.open ? 180 : 0 }
        }
        onClicked: list.open = !list.open
    }
    DeskText {
        objectName: "nearbyNames"
        visible: !list.open
        leftPadding: 2
        width: list.width
        elide: Text.ElideRight
        maximumLineCount: 1
        textStyle: "secondary"
        color: Desk.ink2
        text: list.nearby.map(d => d.name).join(", ")
    }
    Rectangle {
        id: openPanel
        objectName: "nearbyPanel"
        visible: openReveal.present
        transformOrigin: Item.Top
        transform: Translate { id: openShift }
        DeskReveal { id: openReveal; part: openPanel; shift: openShift; shown: list.open }
        width: list.width
        height: nearbyRows.implicitHeight + 8
        radius: 16
        color: Desk.panel
        border.width: 1
        border.color: Desk.line2
        Column {
            id: nearbyRows
            x: 6
            y: 4
            width: parent.width - 12
            Repeater {
                // Kept while the panel fades out, so it leaves whole rather than emptied.
                model: openReveal.present ? list.rows : []
                delegate: DeskDeviceRow {
                    required property deskNearbyOptionLine modelData
                    width: nearbyRows.width
                    role: modelData.role
                    option: modelData.option
                    model: list.model
                }
            }
        }
    }
}
