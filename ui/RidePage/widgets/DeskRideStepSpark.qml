pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The power through one step over its target line, its faded end shaded.
Canvas {
    id: spark

    required property RidePageHost host
    required property int start

    objectName: "ride.stepSpark"
    Accessible.ignored: true
    readonly property rideStepSparkLine data: { if (spark.host) spark.host.revision; return DeskRideStepsWidgets.spark(spark.host, spark.start, width, height) }
    readonly property color power: DeskRideInk.power
    readonly property color target: DeskRideInk.zoneColor(2)
    readonly property color warning: DeskRideInk.warning
    onDataChanged: requestPaint()
    onPowerChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (!data.shown)
            return
        if (data.fade >= 0) {
            ctx.fillStyle = Qt.rgba(warning.r, warning.g, warning.b, 0.16)
            ctx.beginPath()
            ctx.roundedRect(data.fade, 0, width - data.fade, height, 4, 4)
            ctx.fill()
        }
        if (data.target >= 0) {
            ctx.strokeStyle = Qt.rgba(target.r, target.g, target.b, 0.8)
            ctx.lineWidth = 1
            ctx.setLineDash([4, 3])
            ctx.beginPath()
            ctx.moveTo(0, data.target)
            ctx.lineTo(width, data.target)
            ctx.stroke()
            ctx.setLineDash([])
        }
        const pts = data.points
        if (pts.length > 1) {
            ctx.strokeStyle = power
            ctx.lineWidth = 1.6
            ctx.lineJoin = "round"
            ctx.lineCap = "butt"
            ctx.beginPath()
            ctx.moveTo(pts[0].x, pts[0].y)
            for (let i = 1; i < pts.length; ++i)
                ctx.lineTo(pts[i].x, pts[i].y)
            ctx.stroke()
        }
    }
}
