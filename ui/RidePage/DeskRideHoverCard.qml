pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// The small card a chart shows beside the pointer: its lines stacked 5 pt apart on Desk.panel2
// with a hairline and a shadow, exactly `width` wide. It takes no pointer input, so the chart
// under it keeps tracking.
Item {
    id: card

    default property alias content: lines.data

    objectName: "ride.hoverCard"
    implicitHeight: lines.implicitHeight + 20
    height: implicitHeight
    enabled: false

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.3)
        opacity: 0.5
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Desk.panel2
        border.width: 1
        border.color: Desk.line2
    }
    Column {
        id: lines
        x: 12; y: 10
        width: card.width - 24
        spacing: 5
    }
}
