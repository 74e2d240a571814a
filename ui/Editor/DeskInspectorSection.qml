import QtQuick
import Tarvik.Design

// A section of an inspector: a hairline across the width with 4 of space below it, then, 10
// apart, the optional title and the rows (the title stands 14 under the hairline).
Column {
    id: section

    default property alias rows: body.data
    property string title: ""

    spacing: 10
    Item {
        objectName: "inspectorSectionRule"
        width: section.width
        height: 1 + 4
        Rectangle { width: parent.width; height: 1; color: Desk.line }
    }
    Column {
        id: body
        width: section.width
        spacing: 10
        DeskText { objectName: "inspectorSectionTitle"; visible: section.title !== ""; textStyle: "eyebrow"; color: Desk.ink3; text: section.title }
    }
}
