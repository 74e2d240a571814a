import QtQuick
import Tarvik.Design

// A small tinted capsule with an optional glyph and a short text: the text and glyph in `tint`
// on a 14 % wash of it over the panel colour. One line; a text too long is truncated.
Item {
    id: badge

    property string text
    property color tint: Desk.sun
    // A VelmoraIcon raw value, or empty for none.
    property string icon: ""
    // False where an element around the badge says its text for it.
    property bool spoken: true

    readonly property real iconRoom: icon !== "" ? 13 + 4 : 0

    implicitWidth: 16 + iconRoom + label.implicitWidth
    implicitHeight: 22
    height: 22

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: KitColors.withOpacity(Desk.panel, 0.92)
    }
    Rectangle {
        objectName: "badgeWash"
        anchors.fill: parent
        radius: height / 2
        color: KitColors.withOpacity(badge.tint, 0.14)
    }

    Row {
        id: row
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Icon {
            objectName: "badgeIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.icon !== ""
            name: badge.icon
            size: 13
            color: badge.tint
        }

        DeskText {
            id: label
            objectName: "badgeText"
            Accessible.ignored: !badge.spoken
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "caption"
            monospacedDigits: true
            text: badge.text
            color: badge.tint
            maximumLineCount: 1
            elide: Text.ElideRight
            width: Math.min(implicitWidth, Math.max(0, badge.width - 16 - badge.iconRoom))
        }
    }
}
