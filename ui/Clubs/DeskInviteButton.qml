pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Clubs

// "Invite": a small card below the button with the club's join code, which the rider can select
// or copy; other riders type it into the join sheet.
DeskButton {
    id: invite

    required property string code
    property bool copied: false

    objectName: "clubInvite"
    title: qsTr("Invite")
    icon: "share"
    kind: "glass"
    size: 40
    tap: "club.invite"
    onAction: card.open()

    Popup {
        id: card
        objectName: "clubInviteCard"
        DeskPopupLayer.covers: true
        y: invite.height + 6
        x: invite.width - width
        width: 230
        padding: 18
        background: Rectangle { radius: 12; color: Desk.panel; border.color: Desk.line; border.width: 1 }
        // The popup's one child, which it takes its size from, rather than its content item: an
        // id inside a content item makes it before the popup is complete.
        Column {
            spacing: 10
            DeskText { textStyle: "caption"; color: Desk.ink3; text: qsTr("Club code") }
            TextEdit {
                id: codeText
                objectName: "clubInviteCode"
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                text: invite.code
                color: Desk.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 24)
                Component.onCompleted: font.letterSpacing = 1
            }
            DeskButton {
                objectName: "clubInviteCopy"
                title: invite.copied ? qsTr("Copied") : qsTr("Copy code")
                icon: invite.copied ? "check" : "copy"
                kind: "glass"
                size: 34
                onAction: {
                    codeText.selectAll()
                    codeText.copy()
                    codeText.deselect()
                    invite.copied = true
                }
            }
        }
    }
}
