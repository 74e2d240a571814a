import QtQuick
import Tarvik.Design

// The small heading over a group of menu rows.
DeskText {
    property string title
    textStyle: "eyebrow"
    color: Desk.ink3
    text: title
    leftPadding: 10
    rightPadding: 10
    topPadding: 8
    bottomPadding: 4
    width: parent ? parent.width : implicitWidth
}
