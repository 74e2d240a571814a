pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The "Ride profile" card of a finished ride's overview: power and heart-rate lines over the
// targets' zone blocks and the dashed FTP line, the time axis, and while the pointer hovers or
// drags the rule with its dots and the readings under it. Without readings, its empty state.
Item {
    id: chart

    // A RideActivityOverviewModel.
    required property RideActivityOverviewModel overview
    // Ride seconds under the pointer; undefined while not scrubbing.
    property var scrubTime: undefined

    readonly property bool scrubbing: scrubTime !== undefined
    readonly property rideOverviewScrub scrubbed: scrubbing ? overview.scrub(scrubTime, canvas.width, canvas.height) : overview.scrub(0, 0, 0)
    readonly property rideOverviewReadout reading: scrubbing ? overview.readout(scrubTime) : overview.readout(0)

    objectName: "ride.overviewChart"
    implicitHeight: column.implicitHeight + 36

    function tint(item) {
        if (item.tint === "power") return DeskRideInk.power
        if (item.tint === "heartRate") return DeskRideInk.heartRate
        if (item.tint === "cadence") return DeskRideInk.cadence
        return DeskRideInk.zoneColor(item.zone)
    }

    VelmoraCard { anchors.fill: parent; cornerRadius: 22 }
    Column {
        id: column
        x: 18; y: 18
        width: chart.width - 36
        spacing: 14
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, legend.implicitHeight)
            Row {
                id: title
                spacing: 6
                Icon {
                    symbol: "bolt.fill"
                    size: 15; width: 15; height: 15
                    anchors.verticalCenter: parent.verticalCenter
                    color: DeskRideInk.power
                }
                Text {
                    text: qsTr("Ride profile")
                    textFormat: Text.PlainText
                    font: KitSharedText.font(KitSharedText.Headline, Font.DemiBold)
                    color: VelmoraPalette.ink
                }
            }
            Row {
                id: legend
                objectName: "ride.overviewLegend"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Accessible.ignored: true
                Repeater {
                    model: chart.overview.hasHeartRate ? [["W", DeskRideInk.power], ["bpm", DeskRideInk.heartRate]]
                                                       : [["W", DeskRideInk.power]]
                    Row {
                        required property var modelData
                        spacing: 5
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 10; height: 3; radius: 1.5
                            color: parent.modelData[1]
                        }
                        Text {
                            objectName: "ride.overviewKey"
                            text: parent.modelData[0]
                            textFormat: Text.PlainText
                            font: KitSharedText.font(KitSharedText.Caption)
                            color: VelmoraPalette.muted
                        }
                    }
                }
            }
        }
        Item {
            visible: chart.overview.hasTraces
            width: parent.width
            height: visible ? 170 : 0
            RideOverviewChartItem {
                id: canvas
                objectName: "ride.overviewCanvas"
                anchors.fill: parent
                overview: chart.overview
                powerColor: DeskRideInk.power
                heartRateColor: DeskRideInk.heartRate
                ftpColor: Qt.rgba(VelmoraPalette.brand.r, VelmoraPalette.brand.g, VelmoraPalette.brand.b, 0.7)
                surfaceColor: VelmoraPalette.surface
                Accessible.role: Accessible.Graphic
                Accessible.name: chart.overview.chartLabel
            }
            ChartScrubRule {
                objectName: "ride.overviewRule"
                visible: chart.scrubbing
                anchors.fill: parent
                position: chart.scrubbing ? chart.scrubbed.x : 0
                dots: {
                    const out = []
                    if (!chart.scrubbing)
                        return out
                    for (let i = 0; i < chart.scrubbed.dots.length; ++i) {
                        const d = chart.scrubbed.dots[i]
                        out.push({ y: d.y, color: d.tint === "power" ? DeskRideInk.power : DeskRideInk.heartRate })
                    }
                    return out
                }
            }
            ChartScrubSurface {
                objectName: "ride.overviewScrubSurface"
                anchors.fill: parent
                onScrub: (x) => chart.scrubTime = x === undefined ? undefined : chart.overview.timeAt(x, width)
            }
        }
        Item {
            visible: chart.overview.hasTraces
            width: parent.width
            height: visible ? Math.max(16, axis.implicitHeight, readout.implicitHeight) : 0
            Item {
                id: axis
                visible: !chart.scrubbing
                anchors.fill: parent
                implicitHeight: axisStart.implicitHeight
                Repeater {
                    model: chart.overview.axis
                    Text {
                        required property string modelData
                        required property int index
                        objectName: "ride.overviewAxis"
                        anchors.verticalCenter: parent.verticalCenter
                        x: index === 0 ? 0 : index === 1 ? (axis.width - implicitWidth) / 2 : axis.width - implicitWidth
                        text: modelData
                        textFormat: Text.PlainText
                        font: KitSharedText.font(KitSharedText.Caption2)
                        color: VelmoraPalette.muted
                    }
                }
                Text { id: axisStart; visible: false; text: "0:00"; font: KitSharedText.font(KitSharedText.Caption2) }
            }
            ChartScrubReadout {
                id: readout
                objectName: "ride.overview.scrub"
                visible: chart.scrubbing
                anchors.centerIn: parent
                time: chart.scrubbing ? chart.reading.time : ""
                items: {
                    const out = []
                    if (!chart.scrubbing)
                        return out
                    for (let i = 0; i < chart.reading.items.length; ++i) {
                        const item = chart.reading.items[i]
                        out.push({ label: item.label, value: item.value, color: chart.tint(item) })
                    }
                    return out
                }
            }
        }
        Column {
            objectName: "ride.overviewEmpty"
            visible: !chart.overview.hasTraces
            width: parent.width
            height: visible ? Math.max(150, implicitHeight) : 0
            spacing: 8
            topPadding: (height - implicitHeight) / 2
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "ride.overviewEmptySymbol"
                symbol: "waveform.path"
                size: 22; width: 22; height: 22
                color: VelmoraPalette.muted
                Accessible.ignored: true
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("No power recorded")
                textFormat: Text.PlainText
                font: KitSharedText.font(KitSharedText.Subheadline, Font.Medium)
                color: VelmoraPalette.muted
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Your other ride results are still available.")
                textFormat: Text.PlainText
                font: KitSharedText.font(KitSharedText.Caption)
                color: VelmoraPalette.muted
            }
        }
    }
}
