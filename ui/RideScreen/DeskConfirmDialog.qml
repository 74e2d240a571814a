pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// A two-choice confirmation: title, message and a row of the keep button (glass, answers Escape)
// and the confirm button (danger when destructive, else primary; answers Return). Shown, it takes
// the keys, and gives them back when it goes. It dismisses nothing itself: its host does that in
// `keep` and `confirm`.
Rectangle {
    id: dialog

    property string title
    property string message
    property string keepTitle: ""
    property string confirmTitle
    property bool destructive: false
    // Whether the dialog is up; a host that fades it out clears this as the fade starts, so a key
    // pressed meanwhile answers nothing.
    property bool shown: visible
    // False where the host answers the keys itself and keeps them where they were.
    property bool takesKeys: true
    signal keep()
    signal confirm()

    objectName: "confirmDialog"
    width: 400
    implicitHeight: column.implicitHeight + 64
    color: Desk.panel
    // Every dialog is a rounded card.
    radius: 16
    focus: takesKeys

    // Without a keep button, Escape is left to the host.
    Keys.onEscapePressed: event => {
        event.accepted = dialog.shown && dialog.keepTitle !== ""
        if (event.accepted)
            dialog.keep()
    }
    Keys.onReturnPressed: event => dialog.answerReturn(event)
    Keys.onEnterPressed: event => dialog.answerReturn(event)
    function answerReturn(event) {
        event.accepted = dialog.shown
        if (event.accepted)
            dialog.confirm()
    }
    DeskCoverKeys {
        cover: dialog
        holder: dialog
        shown: dialog.shown && dialog.takesKeys
    }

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
