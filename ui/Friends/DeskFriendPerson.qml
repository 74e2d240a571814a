import QtQuick
import Tarvik.Design
import Tarvik.Friends

// A person without status, as friend requests and riders met show them: the initials avatar
// and the name.
Row {
    id: person

    required property string name
    required property string initials
    // The room the name may take; 0 lets it take what it needs.
    property real nameWidth: 0

    spacing: 12

    DeskAvatar {
        anchors.verticalCenter: parent.verticalCenter
        initials: person.initials
        size: 32
        glyph: false
    }
    DeskText {
        objectName: "personName"
        anchors.verticalCenter: parent.verticalCenter
        width: person.nameWidth > 0 ? Math.min(implicitWidth, person.nameWidth) : implicitWidth
        text: person.name
        textStyle: "label"
        color: Desk.ink
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
