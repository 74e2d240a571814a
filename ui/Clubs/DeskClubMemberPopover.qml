pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Clubs

// What the popover under a member card holds: the member, then what the rider may do to them
// (or why not); a drastic action asks first, in place of the list.
Column {
    id: popover

    // The page's DesktopClubsLogic, and the member's id in the shown club.
    required property DesktopClubsLogic clubs
    required property string memberID
    // Asked for by the card each time it opens, so the list follows the club.
    property clubMemberMenu menu
    // The action waiting for its confirmation, or "".
    property string confirm: ""
    // Empty while no action waits.
    readonly property clubConfirmation asked: clubs.confirmation(memberID, confirm)
    signal close()

    objectName: "memberPopover"
    width: 290

    function press(action) {
        if (action === "makeAdmin" || action === "removeAdmin") {
            popover.close()
            popover.clubs.act(popover.memberID, action)
        } else {
            popover.confirm = action
        }
    }

    Row {
        padding: 16
        spacing: 12
        DeskAvatar { initials: popover.menu.initials; size: 44 }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            DeskText {
                objectName: "memberPopoverName"
                width: 290 - 32 - 44 - 12
                textStyle: "itemTitle"
                color: Desk.ink
                elide: Text.ElideRight
                maximumLineCount: 1
                text: popover.menu.name
            }
            Row {
                spacing: 8
                DeskClubRoleBadge { objectName: "memberPopoverRole"; text: popover.menu.role }
                Row {
                    objectName: "memberPopoverRiding"
                    visible: popover.menu.riding !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: Desk.ok }
                    DeskText { textStyle: "secondary"; color: Desk.ok; maximumLineCount: 1; text: popover.menu.riding }
                }
            }
        }
    }

    Rectangle {
        visible: popover.confirm !== "" || popover.menu.actions.length > 0 || popover.menu.note !== ""
        width: parent.width
        height: 1
        color: Desk.line
    }

    Column {
        objectName: "memberActions"
        visible: popover.confirm === "" && popover.menu.actions.length > 0
        x: 6
        width: parent.width - 12
        topPadding: 6
        bottomPadding: 6
        spacing: 2
        Repeater {
            model: popover.menu.actions
            delegate: DeskClubMemberActionRow {
                id: actionRow
                required property clubMemberAction modelData
                objectName: "memberAction." + actionRow.modelData.action
                icon: actionRow.modelData.icon
                title: actionRow.modelData.title
                destructive: actionRow.modelData.destructive
                onAction: popover.press(actionRow.modelData.action)
            }
        }
    }

    DeskText {
        objectName: "memberNote"
        visible: popover.confirm === "" && popover.menu.actions.length === 0 && text !== ""
        x: 16
        width: parent.width - 32
        topPadding: 16
        bottomPadding: 16
        wrapMode: Text.WordWrap
        textStyle: "secondary"
        color: Desk.ink2
        text: popover.menu.note
    }

    Column {
        objectName: "memberConfirm"
        visible: popover.confirm !== ""
        x: 16
        width: parent.width - 32
        topPadding: 16
        bottomPadding: 16
        spacing: 6
        DeskText { objectName: "memberConfirmTitle"; width: parent.width; wrapMode: Text.WordWrap; textStyle: "itemTitle"; color: Desk.ink; text: popover.asked.title }
        DeskText { objectName: "memberConfirmBody"; width: parent.width; wrapMode: Text.WordWrap; textStyle: "secondary"; color: Desk.ink2; text: popover.asked.body }
        Item { width: 1; height: 2 }
        Row {
            anchors.right: parent.right
            spacing: 8
            DeskButton {
                objectName: "memberConfirmCancel"
                title: qsTr("Cancel")
                kind: "ghost"
                size: 32
                onAction: popover.confirm = ""
            }
            DeskButton {
                objectName: "memberConfirmAction"
                title: popover.asked.button
                kind: popover.asked.kind !== "" ? popover.asked.kind : "danger"
                size: 32
                onAction: {
                    const action = popover.confirm
                    popover.close()
                    popover.clubs.act(popover.memberID, action)
                }
            }
        }
    }
}
