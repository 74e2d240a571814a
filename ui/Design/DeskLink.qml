import QtQuick
import Tarvik.Design

// A plain text link in the sun colour, in the link style unless it asks for another.
DeskPressable {
    id: link

    // The face of the link's words; its colour stays the sun's.
    property string textStyle: "link"
    controllerTarget: true
    radius: 6

    hoverEnabled: true
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Link
    Accessible.name: text

    contentItem: DeskText {
        text: link.text
        textStyle: link.textStyle
        color: Desk.sun
        opacity: link.hovered ? 0.8 : 1
    }
}
