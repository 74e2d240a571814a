pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A step's zone mark: a small slanted rounded bar in the day palette's zone colour, or in the
// faint ink for a step without a zone.
Rectangle {
    id: mark
    property int zone: -1

    radius: 2
    color: zone >= 0 ? Desk.dayZones[zone % Desk.dayZones.length] : Desk.ink3
    transform: Matrix4x4 { matrix: Qt.matrix4x4(1, -0.176, 0, 0.088 * mark.height, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1) }
}
