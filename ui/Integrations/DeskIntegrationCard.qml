import QtQuick
import Tarvik.Design
import Tarvik.Integrations

// One service on the integrations page: logo, name over pitch, connection badge and a chevron.
// It holds no button: the page wraps it in the link that opens the service's page.
Rectangle {
    id: card

    required property string integration
    property var isConnected: undefined
    property bool hover: hoverHandler.hovered

    objectName: "integrationCard." + integration
    implicitWidth: parent ? parent.width : 560
    implicitHeight: row.implicitHeight + 40
    radius: 16
    color: Desk.panel
    border.color: Desk.line2
    border.width: 1
    Accessible.role: Accessible.Button
    Accessible.name: DeskIntegrationLogic.title(integration) + ", " + DeskIntegrationLogic.connectionLabel(isConnected)
    Accessible.description: "Opens integration settings"

    Rectangle {
        objectName: "integrationCardHover"
        anchors.fill: parent
        radius: parent.radius
        color: Desk.wash
        opacity: card.hover ? 0.5 : 0
        Behavior on opacity {
            enabled: TarvikMotion.animates
            NumberAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
        }
    }

    HoverHandler { id: hoverHandler }

    Row {
        id: row
        x: 20
        y: 20
        width: card.width - 40
        spacing: 16

        DeskIntegrationLogo {
            anchors.verticalCenter: parent.verticalCenter
            assetName: DeskIntegrationLogic.logoAsset(card.integration)
            size: 48
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 48 - 14 - badge.width - 4 * row.spacing - 12
            spacing: 4
            Accessible.ignored: true
            DeskText {
                objectName: "integrationCardTitle"
                width: parent.width
                text: DeskIntegrationLogic.title(card.integration)
                textStyle: "title"
                color: Desk.ink
                elide: Text.ElideRight
            }
            DeskText {
                objectName: "integrationCardPitch"
                width: parent.width
                text: DeskIntegrationLogic.pitch(card.integration)
                textStyle: "secondary"
                color: Desk.ink2
                wrapMode: Text.WordWrap
            }
        }
        DeskConnectionBadge {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            isConnected: card.isConnected
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron-right"
            size: 14
            color: Desk.ink3
        }
    }
}
