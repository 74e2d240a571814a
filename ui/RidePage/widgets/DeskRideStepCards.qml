pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// One card per interval in up to three columns, and below them the warm-up, the recoveries and
// the cool-down in one line. Hovering a card finds it on the profile.
DeskRidePanel {
    id: panel

    required property RidePageHost host
    required property rideStepsContent shown
    readonly property list<rideStepRow> cards: shown.cards
    readonly property int columns: Math.max(1, Math.min(3, cards.length))
    readonly property int lit: { if (host) { host.focus.highlightRanges; host.focus.hoverSecond } return DeskRideStepsWidgets.litStep(host) }

    objectName: "ride.stepCards"
    padding: 20
    implicitHeight: body.implicitHeight + 2 * padding

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader {
            title: qsTr("Intervals")
            count: panel.shown.shape || "0"
            DeskText { textStyle: "secondary"; color: Desk.ink3; text: qsTr("Hover a card to find it on the profile") }
        }
        Grid {
            id: grid
            columns: panel.columns
            columnSpacing: 16
            rowSpacing: 16
            readonly property real cellWidth: Math.max(10, (body.width - (panel.columns - 1) * 16) / panel.columns)
            Repeater {
                model: panel.cards
                DeskRideStepCard {
                    required property rideStepRow modelData
                    width: grid.cellWidth
                    host: panel.host
                    step: modelData
                    lit: panel.lit === modelData.start
                }
            }
        }
        Item { width: 1; height: 18 }
        Row {
            objectName: "ride.stepOthers"
            spacing: 32
            Repeater {
                model: panel.shown.others
                Row {
                    id: other
                    required property rideOtherStep modelData
                    objectName: "ride.stepOther"
                    spacing: 10
                    DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: Desk.ink; text: other.modelData.title }
                    RideNumeral { anchors.verticalCenter: parent.verticalCenter; text: other.modelData.time; size: 12; weight: Font.Medium; color: Desk.ink2 }
                    RideNumeral { anchors.verticalCenter: parent.verticalCenter; text: other.modelData.watts + " W"; size: 12; weight: Font.Medium; color: Desk.ink2 }
                    RideNumeral {
                        visible: other.modelData.bpm !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: other.modelData.bpm + " bpm"; size: 12; weight: Font.Medium; color: Desk.ink2
                    }
                }
            }
        }
    }
}
