import QtQuick
import Tarvik.Design

// The line between two settings rows, inset from the leading edge by `leading`.
Rectangle {
    property real leading: 0

    x: leading
    width: (parent ? parent.width : 0) - leading
    height: 1
    color: Desk.line
}
