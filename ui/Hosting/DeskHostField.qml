import QtQuick
import Tarvik.Design

// The labelled block of every form field of the host-a-ride sheet: the title in the eyebrow
// style above the content, 8 apart.
Column {
    id: field

    property string label
    default property alias content: slot.data

    spacing: 8
    DeskText { objectName: "fieldLabel"; textStyle: "eyebrow"; color: Desk.ink3; text: field.label }
    Item {
        id: slot
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
        width: implicitWidth
        height: implicitHeight
    }
}
