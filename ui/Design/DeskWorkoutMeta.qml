import QtQuick
import Tarvik.Design

// The length and training load of a catalogue workout on one line ("45m  ·  52 TSS"). `item`
// is any object with `metrics.duration` (seconds) and `metrics.tss`.
DeskText {
    property var item

    textStyle: "secondary"
    monospacedDigits: true
    color: Desk.ink2
    text: item && item.metrics ? KitNumbers.workoutLengthAndLoad(item.metrics.duration, item.metrics.tss) : ""
}
