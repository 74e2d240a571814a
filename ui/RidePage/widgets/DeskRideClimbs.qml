pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// Each climb ridden from foot to top: its category, name and facts, then time, power, W/kg,
// heart rate, speed and VAM. Pointing at a row lights the climb on the page; where the page lets
// widgets select, a click selects it (again to clear).
DeskRidePanel {
    id: panel

    required property RidePageHost host
    property bool selects: false

    readonly property rideClimbTable table: { if (host) host.revision; return DeskRideSummaryWidgets.climbs(host) }
    readonly property list<rideClimbRow> rows: table.rows
    readonly property list<ridePageLitRange> lit: host ? host.focus.highlightRanges : []
    readonly property bool hasSelection: host !== null && host.focus.hasSelection

    objectName: "ride.climbs"
    visible: rows.length > 0
    padding: 20
    implicitHeight: rows.length > 0 ? body.implicitHeight + 2 * padding : 0

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader { title: qsTr("Climbs"); count: String(panel.rows.length) }
        Item {
            width: body.width
            height: 28
            DeskText { x: 66; textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Climb") }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 10
                Repeater {
                    model: panel.table.columns
                    Item {
                        id: column
                        required property string modelData
                        width: 96; height: 16
                        DeskText { anchors.right: parent.right; textStyle: "eyebrow"; color: Desk.ink3; text: column.modelData }
                    }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Desk.line }
        }
        Repeater {
            model: panel.rows
            Item {
                id: row
                required property rideClimbRow modelData
                required property int index
                readonly property bool highlighted: panel.lit.length === 1 && panel.lit[0].start === modelData.start && panel.lit[0].end === modelData.end
                readonly property bool selected: {
                    panel.hasSelection; panel.host.focus.selectionTitle
                    return panel.selects && DeskRideStepsWidgets.selectedStart(panel.host) === modelData.start
                        && DeskRideStepsWidgets.selectedEnd(panel.host) === modelData.end
                }
                objectName: "ride.climbRow." + modelData.id
                width: body.width
                height: 50
                // Everything the row shows, in its order, as one element: the row itself, or its
                // press when it selects.
                readonly property string spoken: DeskRideWidgets.spoken([modelData.categoryLabel, modelData.title, modelData.details, ...modelData.values])
                Accessible.role: Accessible.StaticText
                Accessible.ignored: panel.selects
                Accessible.name: spoken
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: row.selected ? KitColors.withOpacity(Desk.sun, 0.14) : row.highlighted ? Desk.wash : "transparent"
                }
                Rectangle { visible: row.selected; width: 2; height: parent.height; color: Desk.sun }
                Rectangle {
                    visible: row.index < panel.rows.length - 1
                    anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Desk.line
                }
                DeskClimbBadge {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    category: row.modelData.category
                    label: row.modelData.categoryLabel
                }
                Column {
                    x: 66
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, values.x - x - 8)
                    spacing: 1
                    DeskText { width: parent.width; elide: Text.ElideRight; textStyle: "label"; color: Desk.ink; text: row.modelData.title }
                    DeskText { width: parent.width; elide: Text.ElideRight; textStyle: "caption"; color: Desk.ink3; text: row.modelData.details }
                }
                Row {
                    id: values
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: row.modelData.values
                        Item {
                            id: value
                            required property string modelData
                            width: 96; height: 18
                            DeskText {
                                objectName: "ride.climbValue"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                textStyle: "body"
                                monospacedDigits: true
                                color: Desk.ink
                                text: value.modelData
                            }
                        }
                    }
                }
                HoverHandler {
                    onHoveredChanged: hovered ? DeskRideSummaryWidgets.enterRange(panel.host, row.modelData.start, row.modelData.end)
                                              : DeskRideSummaryWidgets.leaveRange(panel.host, row.modelData.start, row.modelData.end)
                }
                DeskPressable {
                    objectName: "ride.climbPress"
                    visible: panel.selects
                    anchors.fill: parent
                    radius: 6
                    text: row.spoken
                    Accessible.selected: row.selected
                    onClicked: DeskRideSummaryWidgets.toggleClimb(panel.host, row.modelData.id)
                }
            }
        }
    }
}
