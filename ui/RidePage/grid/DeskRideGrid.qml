pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The widget area of the ride page: the shown preset's widgets on 12 columns with 20 pt gutters
// for the grid's width. Viewing, each row is stretched to the full width; customising, the
// natural spans stay, every widget gets its edit cell, rows with room end in a drop slot and a
// 72 pt slot closes the page. Layout decisions come from the page host.
Item {
    id: grid

    required property RidePageHost host

    readonly property list<ridePageGridRow> rows: { host.revision; return host.loaded ? host.rows(width) : [] }
    readonly property bool editing: host.editing

    objectName: "ride.grid"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: grid.width
        spacing: grid.editing ? 28 : 20

        Repeater {
            model: grid.rows
            DeskLoader {
                id: rowLoader
                required property ridePageGridRow modelData
                objectName: "ride.row." + modelData.id
                sourceComponent: modelData.side ? sideRow : plainRow
                // The row under the pointer draws over the rows after it: a widget's hover card
                // that hangs below its panel is read whole.
                z: rowHover.hovered ? 1 : 0
                HoverHandler { id: rowHover }

                Component {
                    id: plainRow
                    DeskRideGridLine {
                        host: grid.host
                        cells: rowLoader.modelData.cells
                        slot: rowLoader.modelData.hasSlot ? rowLoader.modelData.slot : null
                    }
                }
                Component {
                    id: sideRow
                    Row {
                        spacing: 20
                        DeskRideGridCell {
                            host: grid.host
                            cellData: rowLoader.modelData.sideCell
                            rowHeight: lanes.implicitHeight
                        }
                        Column {
                            id: lanes
                            spacing: 20
                            Repeater {
                                model: rowLoader.modelData.lanes
                                DeskRideGridLine {
                                    required property ridePageGridLane modelData
                                    host: grid.host
                                    cells: modelData.cells
                                }
                            }
                        }
                    }
                }
            }
        }
        DeskRideDropSlot {
            objectName: "ride.endSlot"
            visible: grid.editing
            width: grid.width
            height: 72
            onDropped: (text) => grid.host.drop(text, "")
        }
    }
}
