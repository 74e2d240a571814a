pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// Five rising bars picturing a rider level: "new" lights one, "racer" all five.
Item {
    id: bars

    property string level: ""
    property bool on: false
    readonly property int lit: ({new: 1, casual: 2, regular: 3, structured: 4, racer: 5})[level] || 0

    implicitWidth: 26
    implicitHeight: 17
    Accessible.ignored: true

    Row {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        spacing: 2
        Repeater {
            model: 5
            Rectangle {
                required property int index
                anchors.bottom: parent.bottom
                width: 4
                height: 3 * index + 5
                radius: 1.5
                color: index < bars.lit ? DarkDesk.sun : DarkDesk.ink
                opacity: index < bars.lit ? (bars.on ? 1 : 0.75) : 0.15
            }
        }
    }
}
