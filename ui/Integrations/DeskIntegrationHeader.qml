import QtQuick
import Tarvik.Design
import Tarvik.Integrations

// The top of a service page: the "Integrations" back button over a card with the logo, the name
// and connection badge, the page's description and the page's own control (its children).
// The back button and Escape both emit `dismiss`.
Column {
    id: header

    required property string integration
    property var isConnected: undefined
    property string description: ""
    // Off while a dialog over the page takes Escape for itself.
    property bool escapes: true
    default property alias trailing: trailingHolder.data

    signal dismiss()

    objectName: "integrationHeader"
    width: parent ? parent.width : 560
    // The page's own spacing, less the ten points the back button is pulled towards the card.
    spacing: 18

    Shortcut {
        sequence: "Escape"
        enabled: header.visible && header.escapes
        onActivated: header.dismiss()
    }

    DeskButton {
        objectName: "integrationBack"
        x: -14
        title: "Integrations"
        icon: "chevron-left"
        label: "Integrations"
        kind: "ghost"
        size: 38
        onAction: header.dismiss()
    }

    Rectangle {
        objectName: "integrationHeaderCard"
        width: header.width
        height: cardRow.height + 40
        radius: 16
        color: Desk.panel
        border.color: Desk.line2
        border.width: 1

        Row {
            id: cardRow
            x: 20
            y: 20
            width: parent.width - 40
            height: Math.max(64, texts.height, trailingHolder.height)
            spacing: 18

            DeskIntegrationLogo {
                assetName: DeskIntegrationLogic.logoAsset(header.integration)
                size: 64
            }
            Column {
                id: texts
                width: cardRow.width - 64 - trailingHolder.width - 2 * cardRow.spacing - 12
                spacing: 6
                Row {
                    spacing: 10
                    DeskText {
                        objectName: "integrationHeaderTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: DeskIntegrationLogic.title(header.integration)
                        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 24)
                        color: Desk.ink
                    }
                    DeskConnectionBadge {
                        anchors.verticalCenter: parent.verticalCenter
                        isConnected: header.isConnected
                    }
                }
                DeskText {
                    objectName: "integrationHeaderDescription"
                    width: parent.width
                    text: header.description
                    textStyle: "secondary"
                    color: Desk.ink2
                    wrapMode: Text.WordWrap
                }
            }
            // A row, so a hidden control takes no room from the description.
            Row {
                id: trailingHolder
            }
        }
    }
}
