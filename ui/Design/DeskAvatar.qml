import QtQuick
import Tarvik.Design

// A round avatar: the initials in the sun colour on a faint sun disc inside a sun ring, or a
// person glyph when there are no initials.
Item {
    id: avatar

    property string initials: ""
    property real size: 30
    // Without initials, the person glyph; friends' avatars set it off, so an empty name stays empty.
    property bool glyph: true

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.12)
        border.color: Desk.sun
        border.width: avatar.size * 0.06
    }
    Text {
        anchors.centerIn: parent
        visible: avatar.initials !== ""
        text: avatar.initials
        textFormat: Text.PlainText
        color: Desk.sun
        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), avatar.size * 0.36)
    }
    Icon {
        anchors.centerIn: parent
        visible: avatar.glyph && avatar.initials === ""
        name: "user"
        size: avatar.size * 0.38
        color: Desk.sun
    }
}
