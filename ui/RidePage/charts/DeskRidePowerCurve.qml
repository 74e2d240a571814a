pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The ride's power curve on a logarithmic time axis against the 90-day best, with its card and
// caption; a legend when there is a best to compare with.
DeskRidePanel {
    id: widget

    required property RidePageHost host
    property string title
    property string metric: ""
    property bool beta: false

    objectName: "ride.widget.powerCurve"
    implicitHeight: body.implicitHeight + 2 * padding
    Accessible.role: Accessible.Graphic
    Accessible.name: plot.hasBest ? qsTr("Power curve against your best of the last 90 days") : qsTr("Power curve of this ride")

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader {
            title: widget.title
            metric: widget.metric
            beta: widget.beta
            DeskRideLegend {
                visible: plot.hasBest
                items: plot.hasBest ? [{ label: qsTr("This ride"), color: DeskRideInk.power, box: false },
                                       { label: qsTr("Your 90-day best"), color: Desk.ink3, box: false }] : []
            }
        }
        Item {
            width: body.width
            height: 210
            z: 1
            DeskRidePowerCurvePlot {
                id: plot
                objectName: "ride.powerCurvePlot"
                anchors.fill: parent
                host: widget.host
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
