pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The widget area of the ride page: the shown preset's widgets on 12 columns with 20 pt gutters
// for the grid's width. Viewing, each row is stretched to the full width; customising, the
// natural spans stay, every widget gets its edit cell, rows with room end in a drop slot and a
// 72 pt slot closes the page. Layout decisions come from the page host; each widget keeps its view
// by its id, so an edit slides the widgets to their new places on the layout spring.
Item {
    id: grid

    required property RidePageHost host

    readonly property bool editing: host.editing

    objectName: "ride.grid"
    implicitHeight: places.height

    DeskRideGridPlaces {
        id: places
        host: grid.host
        width: grid.width
    }

    Repeater {
        model: places.cells
        DeskRideGridCell {
            id: cell
            required property real placeX
            required property real placeY
            required property real placeHeight
            host: grid.host
            x: placeX
            y: placeY
            rowHeight: placeHeight
            // The cell whose hover card hangs below it draws over the cells after it.
            z: hovering.hovered ? 1 : 0
            HoverHandler { id: hovering }
            // The grid goes first when the page closes.
            onImplicitHeightChanged: if (places) places.measure(cell.cellData.id, implicitHeight)
            Component.onCompleted: if (places) places.measure(cell.cellData.id, implicitHeight)
            Behavior on x {
                enabled: places.moving
                NumberAnimation {
                    duration: places.cellEdit ? TarvikMotion.cellDuration : TarvikMotion.layoutDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: places.cellEdit ? TarvikMotion.cellCurve : TarvikMotion.layoutCurve
                }
            }
            Behavior on y {
                enabled: places.moving
                NumberAnimation {
                    duration: places.cellEdit ? TarvikMotion.cellDuration : TarvikMotion.layoutDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: places.cellEdit ? TarvikMotion.cellCurve : TarvikMotion.layoutCurve
                }
            }
            Behavior on width {
                enabled: places.moving
                NumberAnimation { duration: TarvikMotion.cellDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.cellCurve }
            }
        }
    }

    // The rows' drop slots while customising, each in its row's place.
    Repeater {
        model: grid.editing ? places.slotPlaces : []
        Item {
            required property ridePageGridSlotPlace modelData
            objectName: "ride.row." + modelData.row
            x: 0
            y: modelData.y
            width: grid.width
            height: modelData.height
            DeskRideDropSlot {
                x: parent.modelData.x
                width: parent.modelData.width
                height: parent.height
                onDropped: (text) => grid.host.drop(text, parent.modelData.before)
            }
        }
    }
    DeskRideDropSlot {
        objectName: "ride.endSlot"
        visible: grid.editing
        y: places.endSlotY
        width: grid.width
        height: 72
        onDropped: (text) => grid.host.drop(text, "")
    }
}
