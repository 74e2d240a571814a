pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// A two-choice confirmation: title, message and a row of the keep button (glass, answers Escape
// through its host) and the confirm button (danger when destructive, else primary; answers
// Return). It dismisses nothing itself: its host does that in `keep` and `confirm`.
Rectangle {
    id: dialog

    property string title
    property string message
    property string keepTitle: ""
    property string confirmTitle
    property bool destructive: false
    signal keep()
    signal confirm()

    objectName: "confirmDialog"
    width: 400
    implicitHeight: column.implicitHeight + 64
    color: Desk.panel
    // Every dialog is a rounded card.
    radius: 16

    Column {
        id: column
        x: 32
        y: 32
        width: dialog.width - 64
        spacing: 0
        DeskText {
            objectName: "confirmTitle"
            width: parent.width
            textStyle: "title"
            color: Desk.ink
            text: dialog.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 6 }
        DeskText {
            objectName: "confirmMessage"
            width: parent.width
            textStyle: "secondary"
            color: Desk.ink2
            text: dialog.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 26 }
        Row {
            width: parent.width
            spacing: 10
            readonly property int count: dialog.keepTitle !== "" ? 2 : 1
            DeskStyledButton {
                id: keepButton
                objectName: "confirmKeep"
                visible: dialog.keepTitle !== ""
                width: (parent.width - (parent.count - 1) * 10) / parent.count
                kind: "glass"
                outlineRadius: 12
                Accessible.name: dialog.keepTitle
                onClicked: dialog.keep()
                contentItem: DeskEndRideLabel { title: dialog.keepTitle; color: keepButton.ink }
            }
            DeskStyledButton {
                id: confirmButton
                objectName: "confirmConfirm"
                width: (parent.width - (parent.count - 1) * 10) / parent.count
                kind: dialog.destructive ? "danger" : "primary"
                outlineRadius: 12
                Accessible.name: dialog.confirmTitle
                onClicked: dialog.confirm()
                contentItem: DeskEndRideLabel { title: dialog.confirmTitle; color: confirmButton.ink }
            }
        }
    }
}
