pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The readout beside the profile chart's cursor: the step or block title with the time, then a
// row per value at that second (power with its share of the target, heart rate, cadence, the
// target in its zone colour). 190 pt wide; it takes no pointer input.
Item {
    id: readout

    required property rideChartHover card

    objectName: "ride.profileReadout"
    visible: card.shown
    x: card.x
    y: card.y
    width: 190
    height: lines.implicitHeight + 20
    enabled: false

    DeskShadow {
        objectName: "ride.profileReadoutShadow"
        anchors.fill: face
        anchors.margins: -spread
        color: Qt.rgba(0, 0, 0, 0.3)
        radius: 12
        offsetY: 4
        cornerRadius: 10
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 10
        color: Desk.panel2
        border.width: 1
        border.color: Desk.line2
    }
    Column {
        id: lines
        x: 12; y: 10
        width: readout.width - 24
        spacing: 5
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, timeText.implicitHeight) + 2
            DeskText {
                id: titleText
                objectName: "ride.readoutTitle"
                width: Math.min(implicitWidth, parent.width - timeText.implicitWidth - 16)
                elide: Text.ElideRight
                textStyle: "label"
                color: Desk.ink
                text: readout.card.title
            }
            RideNumeral {
                id: timeText
                objectName: "ride.readoutTime"
                anchors.right: parent.right
                text: readout.card.time
                size: 12
                weight: Font.DemiBold
                color: Desk.ink2
            }
        }
        Repeater {
            model: readout.card.rows
            Item {
                id: line
                required property rideHoverLine modelData
                objectName: "ride.readoutRow"
                width: lines.width
                height: Math.max(rowLabel.implicitHeight, rowValue.implicitHeight)
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10; height: 2.5; radius: 1.25
                    color: line.modelData.color
                }
                DeskText {
                    id: rowLabel
                    x: 17
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: line.modelData.label
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 7
                    RideNumeral {
                        id: rowValue
                        objectName: "ride.readoutValue"
                        text: line.modelData.value
                        size: 12
                        weight: Font.DemiBold
                        color: Desk.ink
                    }
                    RideNumeral {
                        visible: line.modelData.share !== ""
                        text: line.modelData.share
                        size: 12
                        weight: Font.DemiBold
                        color: line.modelData.share !== "" ? line.modelData.shareColor : Desk.ink
                    }
                }
            }
        }
    }
}
