pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// The widget panel every ride page widget is drawn on: the content padded on all sides, taking
// all the room offered, on a Desk.panel rounded rectangle of radius 16.
Rectangle {
    id: panel

    property real padding: 20
    default property alias content: inner.data

    objectName: "ride.panel"
    radius: 16
    color: Desk.panel
    implicitHeight: inner.childrenRect.height + 2 * padding

    Item {
        id: inner
        x: panel.padding
        y: panel.padding
        width: panel.width - 2 * panel.padding
        height: panel.height - 2 * panel.padding
    }
}
