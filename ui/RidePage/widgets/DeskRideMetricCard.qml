pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// A one-number card (decoupling, variability, efficiency): the number, what it means, and at
// the bottom the two numbers it is made from.
DeskRidePanel {
    id: widget

    required property RidePageHost host
    required property string kind
    property string title
    property string metric: ""
    property bool beta: false

    readonly property rideMetricInfo info: { if (host) host.revision; return DeskRideWidgets.metric(host, kind) }

    objectName: "ride.widget." + kind
    Accessible.role: Accessible.Grouping
    Accessible.name: {
        const parts = [title, info.value + (info.unit ? " " + info.unit : ""), info.text]
        for (let i = 0; i < info.sources.length; ++i)
            parts.push(info.sources[i].label + " " + info.sources[i].value)
        return DeskRideWidgets.spoken(parts)
    }
    implicitHeight: Math.max(body.implicitHeight + sources.implicitHeight + 10, 150) + 2 * padding

    Column {
        id: body
        width: parent.width
        spacing: 10
        DeskRideWidgetHeader {
            title: widget.title
            metric: widget.metric
            beta: widget.beta
            bottomPadding: 0
        }
        DeskRideReading {
            objectName: "ride.metricValue"
            number: widget.info.value
            unit: widget.info.unit
            size: 30
        }
        DeskRideSentence {
            objectName: "ride.metricText"
            color: Desk.ink2
            text: widget.info.text
        }
    }
    Row {
        id: sources
        y: Math.max(body.implicitHeight + 10, parent.height - implicitHeight)
        spacing: 18
        Repeater {
            model: widget.info.sources
            Column {
                required property rideMetricSource modelData
                objectName: "ride.metricSource"
                spacing: 2
                RideNumeral { text: parent.modelData.value; size: 13; weight: Font.DemiBold; color: Desk.ink }
                DeskText { textStyle: "caption"; color: Desk.ink3; text: parent.modelData.label }
            }
        }
    }
}
