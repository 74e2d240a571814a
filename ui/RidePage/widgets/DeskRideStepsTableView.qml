pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The steps table: one row per step with the numbers the width allows, sorted by a clicked
// column head (again to reverse), limited to the intervals by the switch, with columns hidden
// from the "Columns" menu. Pointing at a row finds it on the profile; a click selects its step
// for the page (again to clear).
DeskRidePanel {
    id: panel

    required property RidePageHost host
    // The table's own state, from its defaults each time it is made.
    property string sort: "step"
    property bool ascending: true
    property bool intervalsOnly: false
    property var hidden: []

    readonly property rideStepsTable shown: {
        if (host)
            host.revision
        return DeskRideStepsWidgets.table(host, body.width, sort, ascending, intervalsOnly, hidden)
    }
    readonly property int lit: { if (host) { host.focus.highlightRanges; host.focus.hoverSecond } return DeskRideStepsWidgets.litStep(host) }
    readonly property int selectedStart: { if (host) { host.focus.hasSelection; host.focus.selectionTitle } return DeskRideStepsWidgets.selectedStart(host) }
    readonly property int selectedEnd: { if (host) { host.focus.hasSelection; host.focus.selectionTitle } return DeskRideStepsWidgets.selectedEnd(host) }
    readonly property var units: ({ target: "W", power: "W", normalized: "W", max: "W", heartRate: "bpm", cadence: "rpm" })
    readonly property real fixedWidth: {
        let sum = 0
        for (const c of shown.columns)
            if (c.id !== "step")
                sum += c.width
        return sum
    }
    // A row's cells in their order, as assistive tools hear the row; a column that does not
    // apply says nothing.
    function spokenCells(cells: list<rideStepsCell>): string {
        const parts = []
        for (let i = 0; i < cells.length; ++i) {
            const c = cells[i]
            parts.push(c.kind === "share" ? Math.round(c.share * 100) + "%"
                       : c.kind === "fade" ? c.text + " " + c.detail
                       : c.kind === "dash" ? "" : c.text)
        }
        return DeskRideWidgets.spoken(parts)
    }
    function widthOf(column) { return column.id === "step" ? Math.max(0, body.width - 20 - fixedWidth) : column.width }
    function clickHead(id) {
        if (sort === id) {
            ascending = !ascending
        } else {
            sort = id
            ascending = id === "step"
        }
    }

    objectName: "ride.stepsTable"
    padding: 20
    implicitHeight: body.implicitHeight + 2 * padding

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader {
            title: qsTr("Steps")
            count: String(panel.shown.count)
            Row {
                spacing: 8
                DeskRideSegmented {
                    objectName: "ride.stepsSwitch"
                    width: 190
                    options: [{ value: "all", title: qsTr("All steps") }, { value: "intervals", title: qsTr("Intervals") }]
                    selection: panel.intervalsOnly ? "intervals" : "all"
                    onChosen: (value) => panel.intervalsOnly = value === "intervals"
                }
                Rectangle {
                    id: columnsButton
                    objectName: "ride.stepsColumns"
                    width: columnsText.implicitWidth + 20
                    height: 28
                    radius: 8
                    anchors.verticalCenter: parent.verticalCenter
                    color: Desk.panel2
                    DeskText { id: columnsText; anchors.centerIn: parent; textStyle: "label"; color: Desk.ink; text: qsTr("Columns") }
                    DeskPressable {
                        anchors.fill: parent
                        radius: columnsButton.radius
                        text: qsTr("Columns")
                        onClicked: columnsMenu.open()
                    }
                    DeskRideMenu {
                        id: columnsMenu
                        y: parent.height + 4
                        x: parent.width - width
                        items: [...panel.shown.hideable].map(c => ({ title: (c.hidden ? "    " : "\u2713 ") + c.title, id: c.id }))
                        onPicked: (index) => {
                            const id = panel.shown.hideable[index].id
                            const next = panel.hidden.slice()
                            const at = next.indexOf(id)
                            if (at >= 0) next.splice(at, 1); else next.push(id)
                            panel.hidden = next
                        }
                    }
                }
            }
        }
        // Column heads.
        Item {
            width: body.width
            height: 28
            Row {
                x: 10
                height: 20
                Repeater {
                    model: panel.shown.columns
                    DeskPressable {
                        id: head
                        required property rideStepsColumn modelData
                        objectName: "ride.stepsHead." + head.modelData.id
                        text: head.modelData.title + (panel.sort === head.modelData.id ? (panel.ascending ? qsTr(", ascending") : qsTr(", descending")) : "")
                        Accessible.role: Accessible.ColumnHeader
                        width: panel.widthOf(head.modelData)
                        height: 20
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.right: head.modelData.id === "step" ? undefined : parent.right
                            spacing: 3
                            DeskText {
                                anchors.verticalCenter: parent.verticalCenter
                                textStyle: "eyebrow"
                                color: panel.sort === head.modelData.id ? Desk.ink : Desk.ink3
                                text: head.modelData.title
                            }
                            Text {
                                visible: panel.units[head.modelData.id] !== undefined
                                anchors.verticalCenter: parent.verticalCenter
                                text: panel.units[head.modelData.id] || ""
                                textFormat: Text.PlainText
                                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 10)
                                color: Desk.ink3
                            }
                            Text {
                                visible: panel.sort === head.modelData.id
                                anchors.verticalCenter: parent.verticalCenter
                                text: panel.ascending ? "\u25B2" : "\u25BC"
                                font.pixelSize: 8
                                color: Desk.sun
                            }
                        }
                        onClicked: panel.clickHead(head.modelData.id)
                    }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Desk.line }
        }
        Repeater {
            model: panel.shown.rows
            DeskPressable {
                id: row
                required property rideStepsRow modelData
                readonly property bool selected: panel.selectedStart === modelData.start && panel.selectedEnd === modelData.end
                objectName: "ride.stepsRow." + modelData.start
                width: body.width
                height: 36
                text: panel.spokenCells(modelData.cells)
                Accessible.selected: selected
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: row.selected ? KitColors.withOpacity(Desk.sun, 0.14) : panel.lit === row.modelData.start ? Desk.wash : "transparent"
                }
                Rectangle { visible: row.selected; width: 2; height: parent.height; color: Desk.sun }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Desk.line }
                Row {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: row.modelData.cells
                        Item {
                            id: cell
                            required property rideStepsCell modelData
                            required property int index
                            readonly property var column: panel.shown.columns[index]
                            width: column ? panel.widthOf(column) : 0
                            height: 20
                            Row {
                                visible: cell.modelData.kind === "title"
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 3; height: 16; radius: 1.5; color: DeskRideInk.zoneColor(cell.modelData.zone) }
                                DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: Desk.ink; text: cell.modelData.text }
                            }
                            RideNumeral {
                                visible: cell.modelData.kind === "number"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: cell.modelData.kind === "number" ? cell.modelData.text : ""
                                size: 12; weight: Font.DemiBold
                                color: DeskRideInk.color(cell.modelData.ink)
                            }
                            DeskRideTargetShare {
                                visible: cell.modelData.kind === "share"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                fraction: cell.modelData.share
                                size: 12
                            }
                            Row {
                                visible: cell.modelData.kind === "fade"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                RideNumeral { anchors.verticalCenter: parent.verticalCenter; text: cell.modelData.kind === "fade" ? cell.modelData.text : ""; size: 12; weight: Font.DemiBold; color: DeskRideInk.warning }
                                DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink3; text: cell.modelData.detail }
                            }
                            DeskText {
                                visible: cell.modelData.kind === "note" || cell.modelData.kind === "dash"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                textStyle: "secondary"; color: Desk.ink3
                                text: cell.modelData.kind === "note" ? cell.modelData.text : "\u2013"
                            }
                        }
                    }
                }
                HoverHandler {
                    onHoveredChanged: hovered ? DeskRideStepsWidgets.enterStep(panel.host, row.modelData.start, row.modelData.end)
                                              : DeskRideStepsWidgets.leaveStep(panel.host, row.modelData.start, row.modelData.end)
                }
                onClicked: DeskRideStepsWidgets.toggleStep(panel.host, row.modelData.start)
            }
        }
    }
}
