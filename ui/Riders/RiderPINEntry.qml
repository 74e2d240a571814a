import QtQuick
import Tarvik.Design
import Tarvik.Riders

// The PIN entry under a locked rider's lifted avatar: name, "Enter your PIN", the four boxes,
// the message line and the ways back.
Item {
    id: entry

    required property QtObject accounts
    required property string riderID
    // Empty space above the name line.
    property real topSpace: 0

    signal back()

    objectName: "pinEntry"

    RiderPINEntryLogic {
        id: logic
        accounts: entry.accounts
        riderID: entry.riderID
        onAttemptRefused: pinField.takeFocus()
    }

    Component.onCompleted: pinField.takeFocus()

    Column {
        anchors.top: parent.top
        anchors.topMargin: entry.topSpace
        anchors.horizontalCenter: parent.horizontalCenter
        leftPadding: 24
        rightPadding: 24

        Text {
            objectName: "pinRiderName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: logic.displayName
            textFormat: Text.PlainText
            color: VelmoraPalette.ink
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 20)
        }
        Item { width: 1; height: 4 }
        Text {
            objectName: "pinPrompt"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Enter your PIN"
            textFormat: Text.PlainText
            color: VelmoraPalette.muted
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 15)
        }
        Item { width: 1; height: 24 }
        RiderPINField {
            id: pinField
            objectName: "pinField"
            anchors.horizontalCenter: parent.horizontalCenter
            logic: logic
        }
        Item { width: 1; height: 12 }
        Text {
            objectName: "pinMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            text: logic.message
            textFormat: Text.PlainText
            color: VelmoraPalette.danger
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
        }
        Item { width: 1; height: 20 }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            VelmoraSecondaryButton {
                objectName: "pinBack"
                text: "Back"
                foreground: VelmoraPalette.ink
                onClicked: entry.back()
            }
            VelmoraSecondaryButton {
                objectName: "forgotPIN"
                text: "Forgot PIN?"
                foreground: VelmoraPalette.ink
                onClicked: logic.forgotPIN()
            }
        }
    }

    // Only while the entry is the one in use: a leaving entry hands Escape back to the picker.
    Shortcut {
        sequence: "Escape"
        enabled: entry.enabled
        onActivated: entry.back()
    }
}
