import QtQuick
import Tarvik.Design

// A titled message of the friends panel on a panel-coloured block.
Rectangle {
    id: message

    property string title
    property string detail

    implicitHeight: messageColumn.implicitHeight + 28
    radius: 10
    color: Desk.panel

    Column {
        id: messageColumn
        x: 14
        y: 14
        width: message.width - 28
        spacing: 6
        DeskText {
            objectName: "messageTitle"
            width: parent.width
            text: message.title
            textStyle: "label"
            color: Desk.ink
            wrapMode: Text.Wrap
        }
        DeskText {
            objectName: "messageDetail"
            width: parent.width
            text: message.detail
            textStyle: "secondary"
            color: Desk.ink2
            wrapMode: Text.Wrap
        }
    }
}
