pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// Heart rate by interval, or its recovery after each interval: the per-repeat chart with its
// legend and hover card.
DeskRidePanel {
    id: widget

    required property RidePageHost host
    required property string kind
    property string title
    property string metric: ""
    property bool beta: false

    objectName: "ride.widget." + kind
    implicitHeight: body.implicitHeight + 2 * padding
    Accessible.role: Accessible.Grouping
    Accessible.name: {
        const parts = [title]
        for (let i = 0; i < plot.legend.length; ++i)
            parts.push(plot.legend[i].label)
        return DeskRideWidgets.spoken(parts)
    }

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader {
            title: widget.title
            metric: widget.metric
            beta: widget.beta
            DeskRideLegend { items: plot.legend }
        }
        Item {
            width: body.width
            height: 210
            z: 1
            DeskRideRepPlot {
                id: plot
                objectName: "ride.repPlot"
                anchors.fill: parent
                host: widget.host
                kind: widget.kind
            }
            DeskRideChartCard { card: plot.card }
        }
    }
}
