pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// Title, message and the optional actions of an empty block. Without actions nothing is added
// below the message.
Column {
    id: text

    required property string title
    required property string message
    property Component actions: null

    width: parent ? parent.width : 420
    spacing: 10

    DeskText {
        objectName: "emptyTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textStyle: "title"
        color: Desk.ink
        text: text.title
    }
    DeskText {
        objectName: "emptyMessage"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textStyle: "secondary"
        color: Desk.ink2
        text: text.message
    }
    Item {
        objectName: "emptyActions"
        visible: text.actions !== null
        width: parent.width
        height: visible && actionLoader.item ? actionLoader.item.height + 6 : 0
        DeskLoader {
            id: actionLoader
            y: 6
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: text.actions
        }
    }
}
