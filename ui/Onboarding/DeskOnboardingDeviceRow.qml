import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Onboarding

// One device of the trainer step: its glyph, name and detail, and "Pair", "Pairing…" or the
// connected pill with the live reading.
Rectangle {
    id: row

    required property firstRideDeviceRow modelData
    required property FirstRideDevices devices
    readonly property string state_: modelData.state

    objectName: "deviceRow-" + modelData.id
    implicitHeight: 54
    radius: 13
    color: DarkDesk.wash

    Rectangle {
        id: tile
        x: 9
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 10
        color: Qt.rgba(DarkDesk.sun.r, DarkDesk.sun.g, DarkDesk.sun.b, 0.14)
        // The controller is drawn by its platform symbol, a little smaller; the sensors by their icons.
        Icon {
            objectName: "deviceSymbol"
            anchors.centerIn: parent
            width: 18; height: 18
            size: row.modelData.type === "controller" ? 15 : 18
            color: DarkDesk.sun
            name: ({trainer: "trainer", heartRate: "heart-rate", power: "power", cadence: "cadence"})[row.modelData.type] ?? ""
            symbol: row.modelData.type === "controller" ? "gamecontroller.fill" : ""
        }
    }
    Column {
        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            objectName: "deviceName"
            width: parent.width
            elide: Text.ElideRight
            text: row.modelData.name
            textFormat: Text.PlainText
            color: DarkDesk.ink
            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 14)
        }
        Text {
            objectName: "deviceDetail"
            width: parent.width
            elide: Text.ElideRight
            text: row.modelData.detail
            textFormat: Text.PlainText
            color: DarkDesk.ink2
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 12)
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 9
        anchors.verticalCenter: parent.verticalCenter
        width: row.state_ === "idle" ? pair.width : row.state_ === "pairing" ? pairing.width : pill.width
        height: 30

        SignInButton {
            id: pair
            objectName: "pairButton"
            visible: row.state_ === "idle"
            height: 30
            width: implicitContentWidth + (row.modelData.prominent ? 32 : 28)
            kind: row.modelData.prominent ? "primary" : "plain"
            outlineRadius: row.modelData.prominent ? 12 : 15
            // No devices model while the onboarding is taken down.
            enabled: row.devices !== null && !row.devices.pairing
            Accessible.name: "Pair " + row.modelData.name
            background: Rectangle {
                visible: !row.modelData.prominent
                radius: 15
                color: Qt.rgba(DarkDesk.sun.r, DarkDesk.sun.g, DarkDesk.sun.b, 0.14)
                opacity: row.devices !== null && row.devices.pairing ? 0.5 : 1
            }
            contentItem: Item {
                // The title's width (the text below).
                implicitWidth: children[0].implicitWidth
                Text {
                    anchors.centerIn: parent
                    text: "Pair"
                    textFormat: Text.PlainText
                    color: row.modelData.prominent ? pair.look.ink : DarkDesk.sun
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
                }
            }
            onClicked: row.devices.connectDevice(row.modelData.id, row.modelData.type)
        }
        Row {
            id: pairing
            objectName: "pairingIndicator"
            visible: row.state_ === "pairing"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            // In the text's colour; it turns under reduced motion too, as work goes on.
            DeskSpinner {
                objectName: "pairingSpinner"
                anchors.verticalCenter: parent.verticalCenter
                ink: DarkDesk.sun
                width: 16
                height: 16
                running: pairing.visible
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Pairing…"
                textFormat: Text.PlainText
                color: DarkDesk.sun
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
            }
        }
        Rectangle {
            id: pill
            objectName: "connectedPill"
            visible: row.state_ === "ready"
            anchors.verticalCenter: parent.verticalCenter
            width: pillRow.implicitWidth + 20
            height: 28
            radius: 14
            color: Qt.rgba(DarkDesk.ok.r, DarkDesk.ok.g, DarkDesk.ok.b, 0.14)
            Accessible.name: row.modelData.reading !== "" ? "Connected, " + row.modelData.reading : "Connected"
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 5
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "check"; size: 12; color: DarkDesk.ok }
                Text {
                    objectName: "deviceReading"
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.reading !== "" ? row.modelData.reading : "Connected"
                    textFormat: Text.PlainText
                    color: DarkDesk.ok
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, row.modelData.reading !== ""), 13)
                }
            }
        }
    }
}
