import QtQuick
import Tarvik.Design

// A group heading of the inspector: a small square in the group's colour and the title.
Row {
    property string title
    property color color: Desk.ink3

    spacing: 8
    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 2; color: parent.color }
    DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "eyebrow"; color: Desk.ink3; text: parent.title }
}
