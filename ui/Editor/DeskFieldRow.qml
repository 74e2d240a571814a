import QtQuick
import Tarvik.Design

// A titled row of the inspector: the title at the leading edge, the control flush trailing.
Item {
    id: row

    property string title
    default property alias control: slot.data

    implicitHeight: Math.max(label.implicitHeight, slot.childrenRect.height)
    DeskText {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        textStyle: "label"
        color: Desk.ink
        text: row.title
    }
    Item {
        id: slot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
