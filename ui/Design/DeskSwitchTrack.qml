import QtQuick
import Tarvik.Design

// The drawing of every switch of the app: a round track, tinted `Desk.go` while on, with a white
// knob that slides to the side of the state. `DeskToggleSwitch` and the whole-row switches draw it.
Rectangle {
    id: track

    property bool on: false
    // A ring while the keyboard has reached the switch.
    property bool focusRing: false

    objectName: "switchTrack"
    implicitWidth: 40
    implicitHeight: 24
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: on ? Desk.go : Desk.line2
    border.width: focusRing ? 2 : 0
    border.color: Desk.ink2
    Rectangle {
        x: track.on ? track.width - width - 3 : 3
        y: 3
        width: track.height - 6
        height: width
        radius: width / 2
        color: "white"
        Behavior on x { enabled: TarvikMotion.animates; NumberAnimation { duration: 120 } }
    }
}
