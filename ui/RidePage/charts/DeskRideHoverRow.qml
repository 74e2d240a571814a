pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// One line of a chart hover card: an optional colour key, the label and the value flush right.
Item {
    id: row

    property var color: undefined
    property string label
    property string value

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
    width: parent ? parent.width : implicitWidth
    implicitWidth: (swatch.visible ? 17 : 0) + labelText.implicitWidth + 8 + valueText.implicitWidth

    Rectangle {
        id: swatch
        objectName: "ride.hoverSwatch"
        visible: row.color !== undefined
        anchors.verticalCenter: parent.verticalCenter
        width: 10; height: 2.5; radius: 1.25
        color: row.color !== undefined ? row.color : "transparent"
    }
    DeskText {
        id: labelText
        x: swatch.visible ? 17 : 0
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, row.width - x - 8 - valueText.implicitWidth)
        elide: Text.ElideRight
        maximumLineCount: 1
        textStyle: "secondary"
        color: Desk.ink2
        text: row.label
    }
    RideNumeral {
        id: valueText
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.value
        size: 13
        weight: Font.DemiBold
        color: Desk.ink
    }
}
