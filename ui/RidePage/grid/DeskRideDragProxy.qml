pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// What a drag on the ride page carries and shows: plain text (`dragText`) under the page's drag
// keys, drawn as a title on a Desk.panel2 capsule while the drag is on. The owner's DragHandler
// moves it; releasing drops it on the target under it and puts it back.
Rectangle {
    id: proxy

    property string dragText
    property string title
    property var keys: ["tarvik/ride-widget"]
    property bool dragging: false

    objectName: "ride.dragProxy"
    visible: dragging
    width: label.implicitWidth + 28
    height: 32
    radius: 16
    color: Desk.panel2
    z: 1000
    Drag.active: dragging
    Drag.keys: keys
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2
    Drag.source: proxy

    DeskText { id: label; anchors.centerIn: parent; textStyle: "label"; color: Desk.ink; text: proxy.title }

    // Called by the owner when its handler stops: a drop on the target under the proxy.
    function finish(homeX, homeY) {
        if (dragging)
            Drag.drop()
        dragging = false
        x = homeX
        y = homeY
    }
}
