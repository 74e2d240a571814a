import QtQuick
import Tarvik.Design

// A caption (with an optional note beside it) over a control, stretched to the width it has.
Column {
    id: labeled

    property string title
    property string note: ""
    default property alias content: holder.data

    spacing: 8
    Row {
        spacing: 8
        DeskText {
            id: caption
            textStyle: "label"
            color: Desk.ink
            text: labeled.title
        }
        DeskText {
            anchors.baseline: caption.baseline
            visible: labeled.note !== ""
            textStyle: "secondary"
            color: Desk.ink2
            text: labeled.note
        }
    }
    Item {
        id: holder
        width: labeled.width
        height: childrenRect.height
    }
}
