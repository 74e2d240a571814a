import QtQuick
import Tarvik.Design
import Tarvik.Riders

// Choosing or changing the open rider's 4-digit PIN: four digits, the same again, saved through
// the rider accounts. "Cancel" (Escape) leaves the PIN as it was.
Rectangle {
    id: setup

    required property QtObject accounts
    required property string riderID
    signal done()

    objectName: "pinSetup"
    implicitWidth: Math.max(360, column.implicitWidth + 64)
    implicitHeight: column.implicitHeight + 64
    radius: 20
    color: VelmoraPalette.surface

    RiderPINSetupLogic {
        id: logic
        objectName: "pinSetupLogic"
        accounts: setup.accounts
        riderID: setup.riderID
        onSaved: setup.done()
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(296, field.implicitWidth)
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "lock"
            size: 28
            color: VelmoraPalette.brand
        }
        Text {
            objectName: "pinSetupTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 14
            text: logic.title
            textFormat: Text.PlainText
            color: VelmoraPalette.ink
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 20)
        }
        Text {
            width: parent.width
            topPadding: 4
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Asked for when someone opens your profile on this device."
            textFormat: Text.PlainText
            color: VelmoraPalette.muted
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 15)
        }
        Item { width: 1; height: 24 }
        RiderPINField {
            id: field
            objectName: "pinSetupField"
            anchors.horizontalCenter: parent.horizontalCenter
            logic: logic
            Component.onCompleted: field.takeFocus()
        }
        Text {
            objectName: "pinSetupMessage"
            width: parent.width
            topPadding: 12
            horizontalAlignment: Text.AlignHCenter
            // A reason the PIN was not saved can be a sentence or two: it stays on the sheet.
            wrapMode: Text.Wrap
            text: logic.message
            textFormat: Text.PlainText
            color: VelmoraPalette.danger
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
        }
        Item { width: 1; height: 16 }
        VelmoraSecondaryButton {
            objectName: "pinSetupCancel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Cancel"
            foreground: VelmoraPalette.ink
            onClicked: setup.done()
        }
    }
    Shortcut {
        sequence: "Escape"
        onActivated: setup.done()
    }
}
