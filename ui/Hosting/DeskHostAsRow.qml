import QtQuick
import QtQuick.Controls
import Tarvik.Design

// A row of the host-as list: its label, then a check mark while selected (its room kept
// either way); filled with the wash while hovered.
DeskPressable {
    id: row

    property bool selected: false
    default property alias label: content.data

    width: parent ? parent.width : 268
    height: 44
    leftPadding: 8; rightPadding: 8
    hoverEnabled: true
    Accessible.selected: selected
    background: Rectangle {
        objectName: "hostAsRowFill"
        radius: 8
        color: row.hovered ? Desk.wash : "transparent"
    }
    // Made apart from `contentItem`, which is set late, so the content's row is known when the
    // content given to the row goes into it.
    readonly property Item holder: Item {
        Row {
            id: content
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
        }
        Icon {
            objectName: "hostAsCheck"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "check"; size: 14; color: Desk.sun
            opacity: row.selected ? 1 : 0
        }
    }
    contentItem: holder
}
