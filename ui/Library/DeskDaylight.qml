import QtQuick
import Tarvik.Design

// The daylight backdrop behind the library: from the day's top colour down to its end colour
// over the first 640 pt, then the end colour.
Column {
    Rectangle {
        width: parent.width
        height: 340
        gradient: Gradient {
            GradientStop { position: 0; color: Desk.dayTop }
            GradientStop { position: 1; color: Desk.dayMid }
        }
    }
    Rectangle {
        width: parent.width
        height: 300
        gradient: Gradient {
            GradientStop { position: 0; color: Desk.dayMid }
            GradientStop { position: 1; color: Desk.dayEnd }
        }
    }
    Rectangle {
        width: parent.width
        height: Math.max(0, parent.height - 640)
        color: Desk.dayEnd
    }
}
