import QtQuick
import Tarvik.Design

// The card surface of the desktop pages: the panel colour in a 16-point rounded rectangle with a
// one-point inner outline.
Rectangle {
    radius: 16
    color: Desk.panel
    border.width: 1
    border.color: Desk.line2
}
