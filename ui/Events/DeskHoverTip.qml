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
        // Kept inside the window, and wrapped: a long tip never runs off an edge.
        margins: 8
        // A template has no size of its own: the text's, up to a readable measure.
        implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding, 360)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 6
        contentItem: DeskText { textStyle: "secondary"; text: tip.text; wrapMode: Text.Wrap }
        background: Rectangle { color: Desk.panel; radius: 6; border.color: Desk.line2; border.width: 1 }
    }
}
