pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Clubs

// One member on the members tab: face, name, what they ride now and, for owners and admins, the
// role. A click opens the member's popover below the card.
Rectangle {
    id: card

    // The page's DesktopClubsLogic, and the member's row.
    required property DesktopClubsLogic clubs
    required property clubMemberLine member

    objectName: "memberCard." + card.member.id
    height: 54
    radius: 10
    color: area.hovered || popup.opened ? Desk.panel2 : Desk.panel

    DeskAvatar { id: face; x: 14; anchors.verticalCenter: parent.verticalCenter; initials: card.member.initials; size: 32 }
    Column {
        anchors.left: face.right
        anchors.leftMargin: 10
        anchors.right: role.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        DeskText { objectName: "memberName"; width: parent.width; textStyle: "label"; color: Desk.ink; elide: Text.ElideRight; maximumLineCount: 1; text: card.member.name }
        DeskText {
            visible: card.member.riding !== ""
            width: parent.width
            textStyle: "caption"
            color: Desk.ok
            elide: Text.ElideRight
            text: card.member.riding
        }
    }
    DeskClubRoleBadge {
        id: role
        visible: card.member.role !== ""
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? implicitWidth : 0
        text: card.member.role
    }
    DeskPressable {
        id: area
        objectName: "memberOpen"
        anchors.fill: parent
        radius: 10
        cursorShape: Qt.PointingHandCursor
        text: {
            // What it shows, in order, leaving out what it leaves empty.
            let parts = []
            for (const part of [card.member.name, card.member.riding, card.member.role])
                if (part)
                    parts.push(part)
            return parts.join(", ")
        }
        controllerTarget: true
        onClicked: {
            // The popup's content item, reached without an id: one there would make it before
            // the popup is complete.
            const popover = popup.contentItem as DeskClubMemberPopover
            popover.confirm = ""
            popover.menu = card.clubs.memberMenu(card.member.id)
            popup.open()
        }
    }

    Popup {
        id: popup
        objectName: "memberPopup"
        DeskPopupLayer.covers: true
        y: card.height + 6
        x: Math.min(0, card.width - width)
        padding: 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle {
            radius: 12
            color: Appearance.dark ? Desk.panel2 : Desk.panel
            border.color: Desk.line
            border.width: 1
        }
        contentItem: DeskClubMemberPopover {
            clubs: card.clubs
            memberID: card.member.id
            onClose: popup.close()
        }
    }
}
