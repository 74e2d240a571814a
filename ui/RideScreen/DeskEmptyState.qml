pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The centred empty block of a desktop page: an icon tile over the content (the default
// property), at most 420 wide, centred in all the space offered.
Item {
    id: state

    required property string icon
    default property alias content: column.data

    objectName: "emptyState"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(420, state.width)
        spacing: 10
        Rectangle {
            objectName: "emptyStateTile"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 52
            height: 52
            radius: 16
            color: KitColors.withOpacity(Desk.sun, 0.14)
            Icon {
                anchors.centerIn: parent
                name: state.icon
                size: 26
                width: 26
                height: 26
                color: Desk.sun
            }
        }
    }
}
