pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Devices

// "Your devices": every device the rider paired, those in use first; nothing without any.
Column {
    id: list
    required property DevicesViewModel model
    readonly property var owned: (model.revision, model.ownedDeviceList())

    objectName: "ownedDevices"
    visible: owned.length > 0
    spacing: 6

    DeskText { leftPadding: 2; textStyle: "eyebrow"; color: Desk.ink3; text: "Your devices" }
    Rectangle {
        width: list.width
        height: rows.implicitHeight + 8
        radius: 16
        color: Desk.panel
        border.width: 1
        border.color: Desk.line2
        Column {
            id: rows
            x: 6
            y: 4
            width: parent.width - 12
            Repeater {
                model: list.owned
                delegate: Column {
                    id: ownedRow
                    required property deskOwnedDeviceLine modelData
                    required property int index
                    width: rows.width
                    DeskOwnedDeviceRow { width: parent.width; device: ownedRow.modelData; model: list.model }
                    Rectangle { visible: ownedRow.index < list.owned.length - 1; width: parent.width; height: 1; color: Desk.line }
                }
            }
        }
    }
}
