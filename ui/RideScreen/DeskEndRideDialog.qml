pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The end-ride dialog of the `end` and `empty` prompts: the flag medallion, the display title,
// the message and the choices the layer arranges (the default property).
Rectangle {
    id: dialog

    required property var prompt
    default property alias actions: actionHolder.data

    objectName: "endRideDialogCard"
    width: 400
    implicitHeight: column.implicitHeight + 64
    color: Desk.panel

    Column {
        id: column
        x: 32
        y: 32
        width: dialog.width - 64
        spacing: 0

        Item {
            objectName: "endRideMedallion"
            width: 72
            height: 72
            anchors.horizontalCenter: parent.horizontalCenter
            Rectangle {
                anchors.fill: parent
                radius: 36
                color: KitColors.withOpacity(VelmoraPalette.brand, 0.12)
                border.width: 1
                border.color: KitColors.withOpacity(VelmoraPalette.brand, 0.35)
            }
            Icon {
                anchors.centerIn: parent
                name: "flag"
                size: 28
                width: 28
                height: 28
                color: VelmoraPalette.brand
            }
        }
        Item { width: 1; height: 20 }
        DeskTitle {
            objectName: "endRideTitle"
            width: parent.width
            size: 30
            caps: true
            color: Desk.ink
            horizontalAlignment: Text.AlignHCenter
            text: DeskEndRide.title(dialog.prompt)
        }
        Item { width: 1; height: 6 }
        DeskText {
            objectName: "endRideMessage"
            width: parent.width
            textStyle: "secondary"
            color: Desk.ink2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: DeskEndRide.message(dialog.prompt)
        }
        Item { width: 1; height: 26 }
        Item {
            id: actionHolder
            width: parent.width
            implicitHeight: childrenRect.height
            height: implicitHeight
        }
    }
}
