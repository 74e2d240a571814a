pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

// A hover tooltip over its parent.
HoverHandler {
    id: area
    property string text: ""
    readonly property bool showing: hovered && text !== ""
    property ToolTip tip: ToolTip { parent: area.parent; visible: area.showing; text: area.text; delay: 600 }
}
