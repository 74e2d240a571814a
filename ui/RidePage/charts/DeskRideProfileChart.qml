pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The ride profile chart: the painted plot with the readout card at the cursor second. Its
// host sets the height, the series, the smoothing, whether the tools (selection gestures and
// the page's selection) are on and whether the margins are compact.
Item {
    id: chart

    required property RidePageHost host
    property int smoothing: 30
    property bool showPower: true
    property bool showHeartRate: true
    property bool showCadence: false
    property bool showPlan: true
    property bool tools: false
    property bool compact: false
    readonly property alias plot: plot

    objectName: "ride.profileChart"
    implicitHeight: 200
    Accessible.role: Accessible.Graphic
    Accessible.name: DeskRideWidgets.profileLabel(host)

    DeskRideProfilePlot {
        id: plot
        objectName: "ride.profilePlot"
        anchors.fill: parent
        host: chart.host
        smoothing: chart.smoothing
        showPower: chart.showPower
        showHeartRate: chart.showHeartRate
        showCadence: chart.showCadence
        showPlan: chart.showPlan
        tools: chart.tools
        compact: chart.compact
    }
    DeskRideProfileReadout { card: plot.card }
}
