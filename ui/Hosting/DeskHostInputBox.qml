import QtQuick
import Tarvik.Design

// The framed look of the sheet's inputs: the wash in a rounded rectangle of radius 10 with a
// 1 pt border inside; `active` outlines it in the accent at 1.5 pt.
Rectangle {
    property bool active: false

    radius: 10
    color: Desk.wash
    border.color: active ? Desk.sun : Desk.line2
    border.width: active ? 1.5 : 1
}
