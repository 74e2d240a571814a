import QtQuick
import Tarvik.Design
import Tarvik.Friends

// One friend: the initials avatar with a status dot (riding or paused), the name and the
// one-line status. One accessibility element of name and status.
Row {
    id: identity

    required property friendRow friend
    property real size: 32
    // The room the name and status may take; 0 lets them take what they need.
    property real textWidth: 0

    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: identity.friend.statusLine ? identity.friend.name + ", " + identity.friend.statusLine
                                                : identity.friend.name

    Item {
        width: identity.size
        height: identity.size
        anchors.verticalCenter: parent.verticalCenter
        DeskAvatar { initials: identity.friend.initials; size: identity.size; glyph: false }
        Rectangle {
            objectName: "friendStatusDot"
            readonly property bool riding: identity.friend.status === "riding"
            visible: riding || identity.friend.status === "paused"
            width: 10
            height: 10
            radius: 5
            x: parent.width - width
            y: parent.height - height
            color: riding ? Desk.ok : VelmoraPalette.warning
            border.color: Desk.panel
            border.width: 2
        }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        DeskText {
            objectName: "friendName"
            width: identity.textWidth > 0 ? Math.min(implicitWidth, identity.textWidth) : implicitWidth
            text: identity.friend.name
            textStyle: "label"
            color: Desk.ink
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        DeskText {
            objectName: "friendStatus"
            visible: text !== ""
            width: identity.textWidth > 0 ? Math.min(implicitWidth, identity.textWidth) : implicitWidth
            text: identity.friend.statusLine || ""
            textStyle: "secondary"
            color: identity.friend.status === "riding" ? Desk.ok : Desk.ink2
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
