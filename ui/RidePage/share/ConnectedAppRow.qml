pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RidePage

// One connected service of a ride: its mark and name, the status line, then a spinner while it
// works or its one button, and the row's last failure underneath.
Column {
    id: row

    // {identifier, assetName, name, status, statusText, spinner, action: {title, symbol, identifier}, error}
    required property rideConnectedRow entry
    signal perform(string identifier)

    readonly property bool failed: entry.status === "failed"

    objectName: entry.identifier
    spacing: 6
    topPadding: 12
    bottomPadding: 12

    Item {
        width: row.width
        height: Math.max(48, names.implicitHeight)
        DeskServiceLogo { id: mark; size: 48; assetName: row.entry.assetName; radius: 12; anchors.verticalCenter: parent.verticalCenter }
        Column {
            id: names
            x: mark.width + 16
            width: parent.width - x - trailing.width - 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Accessible.role: Accessible.StaticText
            Accessible.name: row.entry.name + ", " + row.entry.statusText
            Text {
                text: row.entry.name
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 16)
                color: VelmoraPalette.ink
            }
            Row {
                spacing: 4
                Icon {
                    visible: row.entry.status === "done" || row.failed
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "ride.connectedStatusSymbol"
                    symbol: row.failed ? "exclamationmark.circle.fill" : "checkmark.circle.fill"
                    size: 12; width: 12; height: 12
                    color: row.failed ? VelmoraPalette.danger : VelmoraPalette.success
                }
                Text {
                    objectName: "ride.connectedStatus"
                    width: Math.min(implicitWidth, names.width - 16)
                    elide: Text.ElideRight
                    text: row.entry.statusText
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                    color: row.failed ? VelmoraPalette.danger : VelmoraPalette.muted
                }
            }
        }
        Item {
            id: trailing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: row.entry.spinner ? 44 : (button.visible ? button.implicitWidth : 0)
            height: 44
            DeskSpinner {
                visible: row.entry.spinner
                running: visible
                anchors.fill: parent
            }
            DeskButton {
                id: button
                visible: !row.entry.spinner && row.entry.action.shown
                objectName: row.entry.action.identifier
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                title: row.entry.action.title
                symbol: row.entry.action.symbol
                kind: "plain"
                size: 40
                onAction: row.perform(row.entry.action.identifier)
            }
        }
    }
    Text {
        visible: text !== ""
        objectName: "ride.connectedError"
        width: row.width
        wrapMode: Text.WordWrap
        text: row.entry.error
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
        color: VelmoraPalette.danger
    }
}
