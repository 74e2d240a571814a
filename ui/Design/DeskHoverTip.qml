import QtQuick
import QtQuick.Templates as T
import Tarvik.Design

// A tooltip for an item that is not a button: it covers its parent without taking clicks and
// shows `text` after the pointer has rested there for `delay` ms.
Item {
    id: root

    property string text: ""
    property int delay: 600

    anchors.fill: parent
    HoverHandler { id: hover }
    T.ToolTip {
        id: tip
        parent: root
        // A page hidden, or disabled under another that covers it, keeps its handler hovered
        // until the pointer moves away: its tip goes with it.
        visible: hover.hovered && root.visible && root.enabled && root.text !== ""
        delay: root.delay
        text: root.text
        y: root.height + 6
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
