pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// Whether the rider is getting fitter on a workout they repeat: how much the heart rate on the
// same watts changed since the first repeat, the chart of the repeats, and whether the drop goes
// on. Nothing in it reacts to the pointer.
DeskRidePanel {
    id: panel

    required property RidePageHost host
    // The beta tag on the header, as the grid cell hands it down.
    property bool beta: false
    required property string widgetID
    property var columns: undefined

    readonly property rideFitterCard fitter: { if (host) host.revision; return DeskRideCoachWidgets.gettingFitter(host, widgetID, columns) }

    objectName: "ride.gettingFitter"
    padding: 20
    implicitHeight: body.implicitHeight + 2 * padding

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader {
            title: qsTr("Getting fitter")
            beta: panel.beta
            DeskText { objectName: "ride.fitterRepeats"; textStyle: "secondary"; color: Desk.ink3; text: panel.fitter.trailing }
        }
        Row {
            spacing: 10
            bottomPadding: 12
            DeskRideReading {
                objectName: "ride.fitterChange"
                number: panel.fitter.number
                unit: "bpm"
                size: 36
                color: Desk.ink
            }
            DeskText {
                objectName: "ride.fitterSince"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 18
                textStyle: "body"; color: Desk.ink2
                text: panel.fitter.since
            }
        }
        Item {
            id: chart
            objectName: "ride.fitterChart"
            width: body.width
            height: panel.fitter.chartHeight || 130
            Accessible.ignored: true
            readonly property var dots: { if (panel.host) panel.host.revision; return DeskRideCoachWidgets.fitterChart(panel.host, width, height) }

            Rectangle { y: chart.height - 20; width: chart.width; height: 1; color: Desk.line }
            Canvas {
                id: trace
                anchors.fill: parent
                readonly property color ink: DeskRideInk.heartRate
                readonly property var dots: chart.dots
                onDotsChanged: requestPaint()
                onInkChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    if (dots.length < 2)
                        return
                    ctx.strokeStyle = ink
                    ctx.lineWidth = 2
                    ctx.lineJoin = "round"
                    ctx.beginPath()
                    ctx.moveTo(dots[0].x, dots[0].y)
                    for (let i = 1; i < dots.length; ++i)
                        ctx.lineTo(dots[i].x, dots[i].y)
                    ctx.stroke()
                }
            }
            Repeater {
                model: chart.dots
                Item {
                    id: dot
                    required property rideFitterDot modelData
                    Rectangle {
                        readonly property real d: dot.modelData.latest ? 10 : 6
                        x: dot.modelData.x - d / 2; y: dot.modelData.y - d / 2
                        width: d; height: d; radius: d / 2
                        color: dot.modelData.latest ? Desk.ink : DeskRideInk.heartRate
                        border.width: dot.modelData.latest ? 2.5 : 0
                        border.color: DeskRideInk.heartRate
                    }
                    RideNumeral {
                        objectName: "ride.fitterValue"
                        x: dot.modelData.x - implicitWidth / 2
                        y: dot.modelData.y - 16 - implicitHeight / 2
                        text: String(dot.modelData.bpm)
                        size: 12
                        weight: Font.DemiBold
                        color: dot.modelData.latest ? Desk.ink : Desk.ink2
                    }
                    DeskText {
                        objectName: "ride.fitterDay"
                        x: dot.modelData.x - implicitWidth / 2
                        y: chart.height - 8 - implicitHeight / 2
                        textStyle: "secondary"
                        color: dot.modelData.latest ? Desk.ink : Desk.ink3
                        text: dot.modelData.label
                    }
                }
            }
        }
        DeskRideSentence {
            visible: text !== ""
            objectName: "ride.fitterPace"
            topPadding: 8
            text: panel.fitter.pace
        }
    }
}
