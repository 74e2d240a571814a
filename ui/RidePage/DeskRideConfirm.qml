pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design

// A titled confirmation whose one action is destructive and names what it acts on; Cancel (or
// Escape, or a click outside) only closes it.
Popup {
    id: confirm
    DeskPopupLayer.covers: true

    property string title
    property string message: ""
    property string actionTitle
    signal confirmed()

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: 340
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { radius: 14; color: Desk.panel; border.width: 1; border.color: Desk.line2 }
    contentItem: Column {
        spacing: 12
        DeskText { objectName: "ride.confirmTitle"; textStyle: "title"; color: Desk.ink; text: confirm.title }
        DeskText {
            visible: confirm.message !== ""
            width: parent.width
            wrapMode: Text.WordWrap
            textStyle: "secondary"
            color: Desk.ink2
            text: confirm.message
        }
        Row {
            spacing: 8
            anchors.right: parent.right
            DeskButton {
                objectName: "ride.confirmCancel"
                title: qsTr("Cancel")
                kind: "glass"
                size: 32
                onAction: confirm.close()
            }
            DeskButton {
                objectName: "ride.confirmAction"
                title: confirm.actionTitle
                kind: "danger"
                size: 32
                onAction: {
                    confirm.confirmed()
                    confirm.close()
                }
            }
        }
    }
}
