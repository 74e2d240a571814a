import QtQuick
import Tarvik.Design

// A full-width card of the settings pages: its title, an optional note under it, then the
// content (its children) 18 points lower, on the panel with a hairline edge.
Rectangle {
    id: card

    property string title: ""
    property string note: ""
    default property alias content: body.data

    objectName: "accountCard"
    width: parent ? parent.width : 560
    implicitHeight: column.implicitHeight + 40
    height: implicitHeight
    radius: 16
    color: Desk.panel
    border.color: Desk.line2
    border.width: 1

    Column {
        id: column
        x: 20
        y: 20
        width: card.width - 40
        spacing: 0

        DeskText {
            objectName: "accountCardTitle"
            width: parent.width
            visible: card.title !== ""
            text: card.title
            textStyle: "title"
            color: Desk.ink
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
        }
        DeskText {
            objectName: "accountCardNote"
            width: parent.width
            visible: card.note !== ""
            topPadding: 4
            text: card.note
            textStyle: "secondary"
            color: Desk.ink2
            wrapMode: Text.WordWrap
        }
        Item {
            width: 1
            height: 18
            visible: body.children.length > 0
        }
        Column {
            id: body
            width: parent.width
            spacing: 0
        }
    }
}
