pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// One cell of the grid: the widget (or, while editing, the placeholder of a widget without
// content) framed to its columns, as tall as the tallest cell of its row, and while editing the
// edit cell's controls over it.
Item {
    id: cell

    required property RidePageHost host
    required property var cellData
    property real rowHeight: 0

    objectName: "ride.cell." + cellData.id
    width: cellData.width
    implicitHeight: content.item ? content.item.implicitHeight : 0
    height: Math.max(rowHeight, implicitHeight)

    DeskLoader {
        id: content
        anchors.fill: parent
        // Made once the cell has its page: a cell's own bindings may come after its parts'.
        sourceComponent: !cell.host ? null : cell.cellData.placeholder ? placeholder : widget
    }
    Component {
        id: widget
        DeskRideWidgetView {
            host: cell.host
            widgetID: cell.cellData.id
            columns: cell.cellData.span
            metric: DeskRideWidgets.metricOf(cell.cellData.kind)
            editing: cell.host ? cell.host.editing : false
            selects: { if (cell.host) cell.host.revision; return DeskRideWidgets.profileTools(cell.host) }
            beta: ["verdict", "debrief", "gettingFitter", "fitness", "ftpSuggestion", "powerHeartRate"].indexOf(cell.cellData.kind) >= 0
        }
    }
    // While the page is customised the widget takes neither clicks nor hovers; the edit cell's
    // controls above it do.
    MouseArea {
        objectName: "ride.cellShield"
        anchors.fill: parent
        visible: cell.host !== null && cell.host.editing
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        // It presses nothing: it only keeps the pointer off the widget.
        property bool pointerOnly: true
    }
    Component {
        id: placeholder
        DeskRidePlaceholder { title: cell.cellData.title }
    }
    DeskLoader {
        anchors.fill: parent
        active: cell.host !== null && cell.host.editing
        sourceComponent: DeskRideEditCell { host: cell.host; cellData: cell.cellData }
    }
}
