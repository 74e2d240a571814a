import QtQuick
import Tarvik.Design
import Tarvik.SignIn

// The invite gate: the account is signed in but still waits to be let in. Join the waitlist,
// check again or use a different account; everything shown is the session's.
Column {
    id: gate

    required property DesktopSignInLogic logic

    objectName: "inviteGate"
    spacing: 0

    Text {
        objectName: "inviteTitle"
        width: parent.width
        text: "tarvik is invite-only for now"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: DarkDesk.ink
        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 26)
        Accessible.role: Accessible.Heading
    }
    Item { width: 1; height: 6 }
    Text {
        width: parent.width
        text: "We’re letting riders in a few at a time."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: DarkDesk.ink2
        font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 17)
    }
    Item { width: 1; height: 24 }
    Column {
        objectName: "inviteActions"
        width: parent.width
        spacing: 12
        enabled: !gate.logic.accessBusy
        // Joining the list takes the join button away: the buttons below glide up into its place.
        move: Transition {
            enabled: TarvikMotion.animates
            NumberAnimation {
                property: "y"
                duration: TarvikMotion.inviteDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: TarvikMotion.inviteCurve
            }
        }

        Row {
            width: parent.width
            spacing: 10
            bottomPadding: 4
            Icon {
                objectName: "inviteStatusSymbol"
                visible: gate.logic.waitlisted
                symbol: "checkmark.circle.fill"
                size: 18
                color: DarkDesk.sun
            }
            Text {
                objectName: "inviteStatus"
                width: parent.width - (gate.logic.waitlisted ? 28 : 0)
                text: gate.logic.waitlisted ? "You’re on the list. We’ll email " + gate.logic.inviteEmail + " when you’re in."
                                            : "Signed in as " + gate.logic.inviteEmail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: gate.logic.waitlisted ? DarkDesk.ink : DarkDesk.ink2
                font: VelmoraFont.face(VelmoraFont.name(gate.logic.waitlisted ? Font.DemiBold : Font.Medium, false),
                                       gate.logic.waitlisted ? 17 : 15)
            }
        }
        Text {
            objectName: "inviteError"
            visible: gate.logic.accessError !== ""
            width: parent.width
            text: gate.logic.accessError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: DarkDesk.danger
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 15)
            Accessible.name: "Error: " + text
        }
        SignInButton {
            objectName: "joinWaitlist"
            visible: !gate.logic.waitlisted
            width: parent.width
            height: 52
            kind: "primary"
            title: gate.logic.joinTitle
            onClicked: gate.logic.requestAccess()
        }
        SignInButton {
            objectName: "checkAgain"
            width: parent.width
            height: 52
            kind: "glass"
            title: gate.logic.checkTitle
            onClicked: gate.logic.checkAccess()
        }
        SignInButton {
            objectName: "differentAccount"
            width: parent.width
            height: 40
            kind: "ghost"
            outlineRadius: 12
            title: "Use a different account"
            titleSize: 15
            titleWeight: Font.Medium
            titleColor: DarkDesk.ink2
            onClicked: gate.logic.signOutWaitingAccount()
        }
    }
}
