pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// Four bars of signal strength, `bars` of them lit.
Row {
    id: bars
    property int bars: 0
    spacing: 2
    height: 13
    Accessible.role: Accessible.StaticText
    Accessible.name: "Signal " + bars.bars + " of 4"

    Repeater {
        model: 4
        delegate: Rectangle {
            required property int index
            objectName: "signalBar" + (index + 1)
            anchors.bottom: bars.bottom
            width: 3
            height: 3 * (index + 1) + 1
            radius: 1
            color: index + 1 <= bars.bars ? Desk.ink2 : Desk.line2
        }
    }
}
