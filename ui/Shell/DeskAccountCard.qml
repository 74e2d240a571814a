import QtQuick
import Tarvik.Design
import Tarvik.Shell

// A titled card of the account pages: the title, an optional note under it and the caller's
// content 18 points below, padded 20 points, on the card surface.
DeskCard {
    id: card

    property string title
    property string note: ""
    default property alias content: body.data

    width: parent ? parent.width : 400
    implicitHeight: column.implicitHeight + 40
    height: implicitHeight

    Column {
        id: column
        x: 20
        y: 20
        width: card.width - 40
        spacing: 0
        DeskText {
            objectName: "cardTitle"
            width: parent.width
            textStyle: "title"
            color: Desk.ink
            text: card.title
            Accessible.role: Accessible.Heading
        }
        Item { width: 1; height: card.note !== "" ? 4 : 0 }
        DeskText {
            objectName: "cardNote"
            visible: card.note !== ""
            width: parent.width
            wrapMode: Text.WordWrap
            textStyle: "secondary"
            color: Desk.ink2
            text: card.note
        }
        Item { width: 1; height: 18 }
        Column {
            id: body
            width: parent.width
            spacing: 0
        }
    }
}
