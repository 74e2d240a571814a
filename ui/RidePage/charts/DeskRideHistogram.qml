pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// How many minutes of the ride were spent at each power, heart-rate or cadence band: the painted
// bars, their hover card, a legend while a part of the ride is selected, and the caption.
DeskRidePanel {
    id: widget

    required property RidePageHost host
    required property string kind
    property string title
    property string metric: ""
    property bool beta: false

    readonly property RidePageFocus focusModel: host ? host.focus : null

    objectName: "ride.widget." + kind
    implicitHeight: body.implicitHeight + 2 * padding
    // One element for a screen reader, saying what its parts show.
    Accessible.role: Accessible.Grouping
    Accessible.name: DeskRideWidgets.spoken([title, ...legend.items.map(i => i.label), plot.caption])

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
                    ? [{ label: widget.focusModel.selectionTitle !== "" ? widget.focusModel.selectionTitle : qsTr("Selection"), color: Desk.ink2, box: true },
                       { label: qsTr("Whole ride"), color: KitColors.withOpacity(Desk.ink2, 0.35), box: true }]
                    : []
            }
        }
        Item {
            width: body.width
            height: 210
            z: 1
            DeskRideHistogramPlot {
                id: plot
                objectName: "ride.histogramPlot"
                anchors.fill: parent
                host: widget.host
                kind: widget.kind
            }
            DeskRideChartCard { card: plot.card }
        }
        DeskRideSentence {
            objectName: "ride.chartCaption"
            topPadding: 8
            color: Desk.ink2
            text: plot.caption
        }
    }
}
