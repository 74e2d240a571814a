pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The details widget: the chosen numbers of the ride with their full titles, in 6 columns at
// full width, 3 at medium and small sizes and 1 as a side widget.
DeskRidePanel {
    id: details

    required property RidePageHost host
    required property string widgetID
    property var columns: undefined
    property bool editing: false

    readonly property rideDetailsCard shown: { if (host) host.revision; return DeskRideSummaryWidgets.details(host, widgetID, columns, editing) }
    readonly property int count: shown.columns || 3

    objectName: "ride.details"
    padding: 20
    implicitHeight: body.implicitHeight + 2 * padding

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader { title: details.shown.title || qsTr("Details") }
        Grid {
            id: grid
            objectName: "ride.detailsGrid"
            columns: details.count
            rowSpacing: 18
            columnSpacing: 16
            readonly property real cellWidth: Math.max(10, (body.width - (details.count - 1) * 16) / details.count)
            Repeater {
                model: details.shown.cells
                Column {
                    id: cell
                    required property rideNumber modelData
                    objectName: "ride.detailsCell." + modelData.field
                    width: grid.cellWidth
                    spacing: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.title + ", " + (modelData.number !== "" ? modelData.number + " " + modelData.unit : "unavailable")
                    DeskRideReading {
                        visible: cell.modelData.number !== ""
                        number: cell.modelData.number
                        unit: cell.modelData.unit
                        size: 17
                        color: Desk.ink
                    }
                    Text {
                        visible: cell.modelData.number === ""
                        text: "\u2014"
                        textFormat: Text.PlainText
                        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 17)
                        color: Desk.ink3
                    }
                    DeskText {
                        objectName: "ride.detailsTitle"
                        width: parent.width
                        elide: Text.ElideRight
                        textStyle: "secondary"; color: Desk.ink2
                        text: cell.modelData.title
                    }
                }
            }
        }
    }
}
