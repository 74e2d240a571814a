pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The label of an end-ride choice: the optional icon at 16 and the text in the item-title style,
// centred in the full width and 44 high. `color` is the button's ink.
Item {
    id: label

    property string title
    property string icon: ""
    property color color: Desk.ink

    implicitWidth: row.implicitWidth
    implicitHeight: 44

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: label.icon !== ""
            name: label.icon
            size: 16
            width: 16
            height: 16
            color: label.color
        }
        DeskText {
            objectName: "endRideLabelText"
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "itemTitle"
            text: label.title
            color: label.color
        }
    }
}
