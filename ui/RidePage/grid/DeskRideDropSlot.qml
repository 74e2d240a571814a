pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Tarvik.Design

// A place a widget may land while the page is customised: a dashed rounded rectangle with "Drop
// a widget here", lit while a drag is over it. A drop hands the dragged text to `dropped`.
Item {
    id: slot

    property bool targeted: drop.containsDrag
    signal dropped(string text)

    objectName: "ride.dropSlot"
    implicitHeight: 72

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: slot.targeted ? KitColors.withOpacity(Desk.sun, 0.08) : "transparent"
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: slot.targeted ? Desk.sun : Desk.line
            strokeWidth: 1
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            dashPattern: [5, 4]
            startX: 16; startY: 0.5
            PathLine { x: slot.width - 16; y: 0.5 }
            PathArc { x: slot.width - 0.5; y: 16; radiusX: 15.5; radiusY: 15.5 }
            PathLine { x: slot.width - 0.5; y: slot.height - 16 }
            PathArc { x: slot.width - 16; y: slot.height - 0.5; radiusX: 15.5; radiusY: 15.5 }
            PathLine { x: 16; y: slot.height - 0.5 }
            PathArc { x: 0.5; y: slot.height - 16; radiusX: 15.5; radiusY: 15.5 }
            PathLine { x: 0.5; y: 16 }
            PathArc { x: 16; y: 0.5; radiusX: 15.5; radiusY: 15.5 }
        }
    }
    DeskText { anchors.centerIn: parent; textStyle: "secondary"; color: Desk.ink3; text: qsTr("Drop a widget here") }

    DropArea {
        id: drop
        anchors.fill: parent
        keys: ["tarvik/ride-widget"]
        onDropped: (event) => {
            const text = event.source && event.source.dragText !== undefined ? event.source.dragText : ""
            if (text === "") {
                event.accepted = false
                return
            }
            slot.dropped(text)
            event.accept()
        }
    }
}
