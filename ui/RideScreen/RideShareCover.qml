pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// A finished ride's share sheet over the screen that presents it, until "Done", Escape or a
// click beside it. The presenter says when it shows and puts its ride into the sheet as the
// sheet is made.
Item {
    id: cover

    property bool shown: false
    // Called with the new RideShareSheet to put the ride into it.
    property var fill: null
    signal dismissed()

    objectName: "rideShareCover"
    visible: shown
    // While it shows, the controller reaches only the sheet.
    readonly property int controllerLayer: 10

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.5)
        MouseArea {
            // A backdrop: Escape closes the sheet.
            property bool pointerOnly: true
            anchors.fill: parent
            hoverEnabled: true
            onClicked: cover.dismissed()
        }
    }
    DeskLoader {
        anchors.centerIn: parent
        active: cover.visible
        sourceComponent: Item {
            // The sheet keeps its size, scaled down in a window too small for it.
            width: shareView.width * fit
            height: shareView.height * fit
            readonly property real fit: Math.min(1, (cover.height - 48) / shareView.height)
            RideShareSheet {
                id: shareSheet
                Component.onCompleted: { const fill = cover.fill; if (fill) fill(shareSheet) }
            }
            RideShareView {
                id: shareView
                sheet: shareSheet
                transformOrigin: Item.TopLeft
                scale: parent.fit
                onDone: cover.dismissed()
                MouseArea { property bool pointerOnly: true; anchors.fill: parent; z: -1 }
            }
        }
    }
}
