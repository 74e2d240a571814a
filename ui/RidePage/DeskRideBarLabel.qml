pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A plain button of the page bar: an icon (of the kit, or a system symbol) and, unless the bar is
// compact, its title; its help text shows as the pointer rests on it.
DeskPressable {
    id: label

    property string glyph
    property string symbol: ""
    property int iconSize: 14
    property string title
    property string help: ""
    property bool compact: false

    width: row.implicitWidth + 20
    height: 32
    text: title

    Row {
        id: row
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 7
        Icon {
            objectName: "ride.barLabelIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: label.symbol === "" ? label.glyph : ""
            symbol: label.symbol
            size: label.iconSize
            color: Desk.ink2
        }
        DeskText {
            objectName: "ride.barLabelTitle"
            visible: !label.compact
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "label"
            color: Desk.ink2
            text: label.title
        }
    }
    DeskHoverTip { objectName: "ride.barLabelHelp"; text: label.help }
}
