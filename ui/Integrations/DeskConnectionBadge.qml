import QtQuick
import Tarvik.Design
import Tarvik.Integrations

// Whether a service is connected: a green "Connected" badge with a check, a grey "Not connected"
// one, or a small spinner while the state is still being checked (`isConnected` undefined).
Item {
    id: badge

    property var isConnected: undefined

    readonly property bool known: isConnected === true || isConnected === false

    objectName: "connectionBadge"
    implicitWidth: known ? pill.implicitWidth : 16
    implicitHeight: known ? pill.implicitHeight : 16

    DeskBadge {
        id: pill
        objectName: "connectionBadgePill"
        visible: badge.known
        anchors.verticalCenter: parent.verticalCenter
        text: DeskIntegrationLogic.connectionLabel(badge.isConnected)
        tint: badge.isConnected === true ? Desk.ok : Desk.ink2
        icon: badge.isConnected === true ? "check" : ""
    }
    DeskSpinner {
        objectName: "connectionSpinner"
        visible: !badge.known
        running: visible
        anchors.centerIn: parent
        width: 16
        height: 16
        // Drawn in the secondary ink, so it reads on both appearances.
        ink: Desk.ink2
        Accessible.name: DeskIntegrationLogic.connectionLabel(undefined)
    }
}
