pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// Every step of the workout as a compact row for the side column: a zone bar, the title and
// length, the average power, the target and, for an interval, the share of the target.
DeskRidePanel {
    id: panel

    required property RidePageHost host
    required property rideStepsContent shown
    readonly property int lit: { host.focus.highlightRanges; host.focus.hoverSecond; return DeskRideStepsWidgets.litStep(host) }

    objectName: "ride.stepsList"
    padding: 20
    implicitHeight: body.implicitHeight + 2 * padding

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader { title: qsTr("Steps"); count: String(panel.shown.count) }
        Column {
            id: stepRows
            width: parent.width
            spacing: 2
            Repeater {
                model: panel.shown.rows
                Rectangle {
                    id: row
                    required property rideStepRow modelData
                    objectName: "ride.stepRow." + modelData.start
                    // By name: a row being taken down has no parent to read.
                    width: stepRows.width
                    height: lines.implicitHeight + 16
                    radius: 8
                    color: panel.lit === modelData.start ? Desk.wash : "transparent"
                    readonly property bool showsShare: modelData.work && modelData.share >= 0 && Number(modelData.target) >= 1
                    Accessible.role: Accessible.StaticText
                    // Both lines, in their order, as one element.
                    Accessible.name: DeskRideWidgets.spoken([modelData.title, modelData.time,
                                                             modelData.power !== "" ? modelData.power + " W" : "",
                                                             modelData.targetText !== "" ? qsTr("target %1 W").arg(modelData.targetText) : "",
                                                             showsShare ? Math.round(modelData.share * 100) + "%" : ""])
                    Rectangle {
                        x: 3; y: 8
                        width: 3; height: row.height - 16; radius: 2
                        color: DeskRideInk.zoneColor(row.modelData.zone)
                    }
                    Column {
                        id: lines
                        x: 14; y: 8
                        width: row.width - 22
                        spacing: 4
                        Item {
                            width: parent.width
                            height: Math.max(t.implicitHeight, len.implicitHeight)
                            DeskText { id: t; textStyle: "label"; color: Desk.ink; text: row.modelData.title }
                            RideNumeral { id: len; anchors.right: parent.right; text: row.modelData.time; size: 12; weight: Font.DemiBold; color: Desk.ink2 }
                        }
                        Item {
                            width: parent.width
                            height: 16
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 6
                                RideNumeral {
                                    visible: row.modelData.power !== ""
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.modelData.power + " W"; size: 12; weight: Font.DemiBold; color: Desk.ink
                                }
                                DeskText {
                                    visible: row.modelData.targetText !== ""
                                    anchors.verticalCenter: parent.verticalCenter
                                    textStyle: "secondary"; color: Desk.ink3
                                    text: qsTr("target %1 W").arg(row.modelData.targetText)
                                }
                            }
                            DeskRideTargetShare {
                                visible: row.showsShare
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                fraction: row.modelData.share
                                size: 12
                            }
                        }
                    }
                    HoverHandler {
                        onHoveredChanged: hovered ? DeskRideStepsWidgets.enterStep(panel.host, row.modelData.start, row.modelData.end)
                                                  : DeskRideStepsWidgets.leaveStep(panel.host, row.modelData.start, row.modelData.end)
                    }
                }
            }
        }
    }
}
