import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.SignIn

// Sign in by scanning a QR code with a phone that is signed in: one phone sign-in runs while the
// block is on screen; the tile shows the code, a spinner before it, or a faded placeholder with
// the error while phone sign-in fails.
Column {
    id: phone

    required property QtObject sync

    objectName: "phoneSignIn"
    spacing: 12

    DesktopPhoneSignInLogic {
        id: logic
        sync: phone.sync
    }

    Rectangle {
        objectName: "phoneTile"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 168
        height: 168
        radius: 14
        color: "white"
        border.width: 1
        border.color: DarkDesk.line
        DeskQRCode {
            objectName: "phoneQRCode"
            anchors.fill: parent
            anchors.margins: 12
            visible: logic.tile === "code"
            text: logic.link
            Accessible.name: "QR code to sign in with your phone"
        }
        Icon {
            objectName: "phonePlaceholder"
            anchors.centerIn: parent
            visible: logic.tile === "placeholder"
            symbol: "qrcode"
            size: 66
            color: Qt.rgba(0, 0, 0, 0.15)
            Accessible.ignored: true
        }
        // Turns under reduced motion too: it tells that the code is on its way, it is no transition.
        DeskSpinner {
            objectName: "phoneSpinner"
            anchors.centerIn: parent
            visible: logic.tile === "spinner"
            running: visible
            // Dark on the white tile in either look, as the placeholder's mark is.
            ink: Qt.rgba(0, 0, 0, 0.45)
            width: 24
            height: 24
        }
    }
    Text {
        objectName: "phoneCaption"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: logic.error !== "" ? logic.error : "Sign in with your phone"
        textFormat: Text.PlainText
        color: logic.error !== "" ? DarkDesk.danger : DarkDesk.ink2
        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 15)
    }
}
