import QtQuick
import Tarvik.Design
import Tarvik.Shell

// One friend: the initials avatar with a status dot, the name and the one-line status.
Row {
    id: identity

    // A friend as the friends store shows it ({id, name, initials, status, riding, statusLine}).
    required property var friend
    property real size: 30

    spacing: 10

    Item {
        width: identity.size
        height: identity.size
        anchors.verticalCenter: parent.verticalCenter
        DeskAvatar { initials: identity.friend.initials; size: identity.size }
        Rectangle {
            objectName: "friendStatusDot"
            visible: identity.friend.status === "riding" || identity.friend.status === "paused"
            width: 8
            height: 8
            radius: 4
            x: parent.width - width + 1
            y: parent.height - height + 1
            color: identity.friend.status === "riding" ? Desk.ok : Desk.ink3
            border.color: Desk.panel
            border.width: 1.5
        }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        DeskText {
            objectName: "friendName"
            text: identity.friend.name
            textStyle: "label"
            color: Desk.ink
            elide: Text.ElideRight
        }
        DeskText {
            visible: text !== ""
            text: identity.friend.statusLine || ""
            textStyle: "secondary"
            color: Desk.ink2
            elide: Text.ElideRight
        }
    }
}
