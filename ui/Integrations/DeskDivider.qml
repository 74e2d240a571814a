import QtQuick
import Tarvik.Design

// The one-point line between the rows of a service page and its uploads card.
Rectangle {
    objectName: "deskDivider"
    width: parent ? parent.width : 0
    implicitHeight: 1
    height: 1
    color: Desk.line
}
