import QtQuick
import QtQuick.Templates as T
import Tarvik.Design

// A tooltip for an item that is not a button: shown while the pointer rests over the parent.
Item {
    id: holder

    property string text: ""

    anchors.fill: parent

    HoverHandler { id: hover }
    T.ToolTip {
        id: tip
        parent: holder
        visible: hover.hovered && holder.text !== ""
        delay: 700
        text: holder.text
        y: holder.height + 6
        padding: 6
        contentItem: DeskText { textStyle: "secondary"; text: tip.text }
        background: Rectangle { color: Desk.panel; radius: 6; border.color: Desk.line2; border.width: 1 }
    }
}
