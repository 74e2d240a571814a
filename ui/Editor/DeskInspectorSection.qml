import QtQuick
import Tarvik.Design

// A section of an inspector: a hairline across the width, 4 of space, the optional title, then
// the rows 10 apart.
Column {
    id: section

    default property alias rows: body.data
    property string title: ""

    spacing: 0
    Rectangle { width: section.width; height: 1; color: Desk.line }
    Item { width: 1; height: 4 }
    Column {
        id: body
        width: section.width
        spacing: 10
        DeskText { visible: section.title !== ""; textStyle: "eyebrow"; color: Desk.ink3; text: section.title }
    }
}
