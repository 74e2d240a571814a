pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A sentence of a widget: wraps onto as many lines as it needs.
DeskText {
    width: parent ? parent.width : implicitWidth
    wrapMode: Text.WordWrap
    textStyle: "secondary"
}
