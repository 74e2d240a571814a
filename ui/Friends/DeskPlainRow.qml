import QtQuick
import Tarvik.Design
import Tarvik.Friends

// A plain full-width row button with 5 points above and below its content; the whole rectangle
// takes the click.
DeskPressable {
    id: row

    default property alias content: holder.data
    controllerTarget: true
    radius: 8

    implicitHeight: holder.childrenRect.height + 10
    background: Rectangle {
        radius: 8
        color: row.hovered ? Desk.wash : "transparent"
    }
    // The holder is made apart from `contentItem`, which is set late, so its id is there when the
    // content given to the row goes into it.
    readonly property Item holderItem: Item {
        id: holder
        implicitHeight: childrenRect.height
    }
    contentItem: holder
    topPadding: 5
    bottomPadding: 5
}
