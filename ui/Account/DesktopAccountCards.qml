pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Account
import Tarvik.RideScreen
import Tarvik.Riders
import Tarvik.SignIn

// The account page's cards about who the rider is: the account (signed in or not, sign-out and
// the deletion asked twice) and, with an open profile, "This computer" (PIN, tile statistics,
// removal after a warning that counts the rides not sent yet).
Column {
    id: cards

    required property DesktopAccountLogic logic
    property var riders: null
    property DeskModalCenter center: null

    spacing: 24

    component Rule: Item {
        width: parent ? parent.width : 0
        height: 29
        Rectangle { y: 14; width: parent.width; height: 1; color: Desk.line }
    }
    component Lines: Column {
        property string title
        property string note
        property string noteName: ""
        spacing: 2
        DeskText { width: parent.width; elide: Text.ElideRight; textStyle: "label"; color: Desk.ink; text: parent.title }
        DeskText { objectName: parent.noteName; width: parent.width; wrapMode: Text.WordWrap; textStyle: "secondary"; color: Desk.ink2; text: parent.note }
    }

    // The account card.
    DeskAccountCard {
        objectName: "accountCard"
        width: cards.width
        title: qsTr("Account")

        Column {
            visible: cards.logic.signedIn
            width: parent.width
            Row {
                objectName: "signedInRow"
                width: parent.width
                spacing: 14
                DeskAvatar { anchors.verticalCenter: parent.verticalCenter; initials: cards.logic.initials; size: 40 }
                Lines {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 40 - signOut.width - 28
                    title: cards.logic.email
                    note: qsTr("Profile and rides sync to this account")
                }
                DeskButton {
                    id: signOut
                    objectName: "signOut"
                    anchors.verticalCenter: parent.verticalCenter
                    title: qsTr("Sign out")
                    kind: "glass"
                    size: 36
                    enabled: cards.logic.accountActionsEnabled && !cards.logic.isSigningOut
                    onAction: cards.logic.signOut()
                }
            }
            Rule {}
            Row {
                objectName: "deletionRow"
                width: parent.width
                spacing: 14
                Lines {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - deleteButton.width - 14
                    title: qsTr("Delete account")
                    note: cards.logic.deletionNote
                    noteName: "deletionNote"
                }
                DeskStyledButton {
                    id: deleteButton
                    objectName: "deleteAccount"
                    anchors.verticalCenter: parent.verticalCenter
                    kind: "ghost"
                    outlineRadius: 8.96
                    enabled: cards.logic.accountActionsEnabled && !cards.logic.isRequestingDeletion
                    Accessible.name: "Delete…"
                    contentItem: DeskButtonLabel { title: qsTr("Delete…"); size: 32; color: VelmoraPalette.danger }
                    onClicked: cards.logic.askDeletion()
                }
            }
            Item { width: 1; height: 12 }
            DeskText {
                width: parent.width
                wrapMode: Text.WordWrap
                textStyle: "secondary"
                color: Desk.ink2
                text: qsTr("Pending rides stay linked to this account when you sign out.")
            }
        }
        Row {
            objectName: "signedOutRow"
            visible: !cards.logic.signedIn
            width: parent.width
            spacing: 14
            DeskAvatar { anchors.verticalCenter: parent.verticalCenter; size: 40 }
            Lines {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40 - signIn.width - 28
                title: qsTr("Not signed in")
                note: qsTr("Sign in to sync your profile and send rides to Strava.")
            }
            DeskSignInLink {
                id: signIn
                objectName: "accountSignIn"
                anchors.verticalCenter: parent.verticalCenter
                title: "Sign in"
                kind: "primary"
                size: 32
                enabled: cards.logic.accountActionsEnabled
            }
        }
    }

    // The card of this computer's profile.
    DeskAccountCard {
        objectName: "ridersCard"
        visible: cards.riders !== null && cards.logic.hasRider
        enabled: cards.logic.ridersEnabled
        width: cards.width
        title: qsTr("This computer")
        note: qsTr("Your profile on this computer keeps its own settings, rides, and connections. Switch profiles from your avatar at the right of the top bar.")

        Row {
            objectName: "pinRow"
            width: parent.width
            spacing: 14
            Lines {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - pinButtons.width - 14
                title: qsTr("PIN")
                note: cards.logic.pinNote
                noteName: "pinNote"
            }
            Row {
                id: pinButtons
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14
                DeskButton {
                    objectName: "removePIN"
                    visible: cards.logic.hasPIN
                    title: qsTr("Remove")
                    kind: "ghost"
                    size: 32
                    onAction: cards.logic.removePIN()
                }
                DeskButton {
                    objectName: "setPIN"
                    title: cards.logic.pinButton
                    kind: "glass"
                    size: 32
                    onAction: cards.logic.setEditingPIN(true)
                }
            }
        }
        Rule {}
        Row {
            objectName: "tileStatsRow"
            width: parent.width
            spacing: 14
            Lines {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - pickers.width - 14
                title: qsTr("Profile stats")
                note: qsTr("Shown under your profile when choosing who's riding, from your rides on this computer.")
            }
            Row {
                id: pickers
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                RiderTileStatPicker { accounts: cards.riders; riderID: cards.logic.riderID; index: 0 }
                RiderTileStatPicker { accounts: cards.riders; riderID: cards.logic.riderID; index: 1 }
            }
        }
        Rule {}
        Row {
            objectName: "removalRow"
            width: parent.width
            spacing: 14
            Lines {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - removeButton.width - 14
                title: qsTr("Remove from this computer")
                note: cards.logic.removalNote
                noteName: "removalNote"
            }
            DeskStyledButton {
                id: removeButton
                objectName: "removeProfile"
                anchors.verticalCenter: parent.verticalCenter
                kind: "ghost"
                outlineRadius: 8.96
                enabled: !cards.logic.isRemoving
                Accessible.name: "Remove…"
                contentItem: DeskButtonLabel { title: qsTr("Remove…"); size: 32; color: VelmoraPalette.danger }
                onClicked: cards.logic.askRemoval()
            }
        }
    }

    DeskModalPresenter {
        center: cards.center
        presented: cards.logic.editingPIN
        onCloseRequested: cards.logic.setEditingPIN(false)
        dialog: Component {
            RiderPINSetup {
                focus: true
                accounts: cards.riders
                riderID: cards.logic.riderID
                onDone: cards.logic.setEditingPIN(false)
                Keys.onEscapePressed: cards.logic.setEditingPIN(false)
            }
        }
    }
    DeskModalPresenter {
        center: cards.center
        presented: cards.logic.confirmingRemoval
        onCloseRequested: cards.logic.keepProfile()
        dialog: Component {
            DeskConfirmDialog {
                objectName: "removalConfirmation"
                height: implicitHeight
                focus: true
                title: cards.logic.removalTitle
                message: cards.logic.removalMessage
                keepTitle: qsTr("Cancel")
                confirmTitle: qsTr("Remove")
                destructive: true
                onKeep: cards.logic.keepProfile()
                onConfirm: cards.logic.confirmRemoval()
            }
        }
    }
}
