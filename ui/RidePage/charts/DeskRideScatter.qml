pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// Power against heart rate, one dot per 5 s: the painted dots, the hovered dot's card, a legend
// while a part of the ride is selected, and the footnote.
DeskRidePanel {
    id: widget

    required property RidePageHost host
    property string title
    property string metric: ""
    property bool beta: false

    readonly property RidePageFocus focusModel: host ? host.focus : null

    objectName: "ride.widget.powerHeartRate"
    implicitHeight: body.implicitHeight + 2 * padding
    Accessible.role: Accessible.Grouping
    Accessible.name: DeskRideWidgets.spoken([title, ...legend.items.map(i => i.label), caption.text])

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader {
            title: widget.title
            metric: widget.metric
            beta: widget.beta
            DeskRideLegend {
                id: legend
                visible: widget.focusModel !== null && widget.focusModel.hasSelection
                items: widget.focusModel && widget.focusModel.hasSelection
                    ? [{ label: widget.focusModel.selectionTitle !== "" ? widget.focusModel.selectionTitle : qsTr("Selection"), color: Desk.sun, box: true },
                       { label: qsTr("Rest of ride"), color: Desk.ink3, box: true }]
                    : []
            }
        }
        Item {
            width: body.width
            height: 210
            z: 1
            DeskRideScatterPlot {
                id: plot
                objectName: "ride.scatterPlot"
                anchors.fill: parent
                host: widget.host
            }
            DeskRideChartCard { card: plot.card }
        }
        DeskRideSentence {
            id: caption
            topPadding: 8
            color: Desk.ink2
            text: qsTr("Each dot is 5 s of riding.")
        }
    }
}
