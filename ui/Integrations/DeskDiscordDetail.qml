import QtQuick
import Tarvik.Design
import Tarvik.Integrations
import Tarvik.SignIn

// The Discord page of the integrations settings: the connection with its Disconnect button, the
// W/kg sharing switch and the linked account while connected, the connect or sign-in card
// otherwise, the community server's invite in every state and the last error at the foot.
VelmoraSettingsPage {
    id: page

    required property var appModel
    // The window's modal centre: while it shows a dialog, Escape is the dialog's.
    property var modal: null
    readonly property alias logic: discord
    // The back button or Escape.
    signal back()

    objectName: "discordDetail"
    drawsSky: true

    DeskDiscordDetailLogic {
        id: discord
        appModel: page.appModel
    }
    Component.onCompleted: discord.appear()
    Component.onDestruction: discord.disappear()

    DeskIntegrationHeader {
        integration: "discord"
        isConnected: discord.isConnected
        description: "tarvik shows your W/kg on your Discord profile, and the tarvik bot gives you the role for your 0.5 W/kg step in the tarvik server."
        escapes: !(page.modal && page.modal.showing)
        onDismiss: page.back()

        DeskButton {
            objectName: "discordDisconnect"
            visible: discord.status === "connected"
            title: "Disconnect"
            label: "Disconnect"
            kind: "glass"
            size: 34
            enabled: !discord.connecting
            onAction: discord.disconnectService()
        }
    }

    Row {
        objectName: "discordChecking"
        visible: discord.status === "loading"
        leftPadding: 4
        rightPadding: 4
        spacing: 8
        DeskSpinner {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            running: parent.visible
        }
        DeskText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Checking connection\u2026"
            textStyle: "secondary"
            color: Desk.ink2
        }
    }

    DeskAccountCard {
        objectName: "discordSharing"
        visible: discord.status === "connected" && discord.shareWkg !== undefined
        title: "Sharing"
        note: "Turning it off removes your W/kg and role; you stay connected."
        DeskSettingsToggle {
            objectName: "discord.shareWkg"
            label: "Share W/kg"
            value: discord.shareWkg === true
            onEdited: (on) => discord.setShareWkg(on)
        }
    }
    DeskAccountCard {
        objectName: "discordAccount"
        visible: discord.status === "connected"
        title: "Account"
        DeskText {
            objectName: "discordAccountName"
            width: parent.width
            text: discord.accountText
            textStyle: "label"
            color: Desk.ink
            elide: Text.ElideRight
        }
    }

    DeskAccountCard {
        objectName: "discordSignIn"
        visible: discord.status === "velmoraRequired"
        title: "tarvik account required"
        note: discord.signInNote
        DeskSignInLink {
            title: "Sign in"
            kind: "primary"
            size: 32
        }
    }

    DeskAccountCard {
        objectName: "discordConnect"
        visible: discord.status === "notConnected" || discord.status === "reconnectRequired"
        title: discord.connectTitle
        note: discord.connectNote
        DeskButton {
            objectName: "discordConnectButton"
            title: discord.connectButton
            label: discord.connectButton
            kind: "primary"
            size: 44
            enabled: !discord.connecting
            onAction: discord.connectService()
        }
    }

    DeskAccountCard {
        objectName: "discordCommunity"
        title: "tarvik Discord server"
        DeskLink {
            objectName: "discordInvite"
            text: "Join the tarvik Discord"
            textStyle: "secondary"
            onClicked: discord.openInvite()
        }
    }

    DeskIntegrationError {
        visible: discord.error !== ""
        message: discord.error
    }
}
