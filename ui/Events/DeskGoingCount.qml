import QtQuick
import Tarvik.Design

// The going text of an event ("12 going", "3 of 20 going") as a line of secondary text; nothing
// shows for an event without one.
DeskText {
    // The event's going text, empty for none.
    property string going: ""

    visible: going !== ""
    textStyle: "secondary"
    color: Desk.ink2
    monospacedDigits: true
    maximumLineCount: 1
    text: going
}
