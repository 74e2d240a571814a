import QtQuick
import QtQuick.Templates as T
import Tarvik.Design

// A plain text link in the link style and the sun colour.
T.AbstractButton {
    id: link

    readonly property bool controllerTarget: true
    readonly property real controllerCornerRadius: 6

    hoverEnabled: true
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Link
    Accessible.name: text

    contentItem: DeskText {
        text: link.text
        textStyle: "link"
        color: Desk.sun
        opacity: link.hovered ? 0.8 : 1
    }
}
