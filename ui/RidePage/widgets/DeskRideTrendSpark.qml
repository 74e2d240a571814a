pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The heart rate on the same watts over the repeats of a workout, in miniature: a line with a
// dot per repeat, the ride on the page larger and in ink.
Canvas {
    id: spark

    // [{x, y}] in this canvas's size.
    property var points: []
    readonly property color line: DeskRideInk.heartRate
    readonly property color latest: Desk.ink

    objectName: "ride.trendSpark"
    implicitWidth: 72
    implicitHeight: 30
    Accessible.ignored: true
    onPointsChanged: requestPaint()
    onLineChanged: requestPaint()
    onLatestChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const pts = points
        if (pts.length === 0)
            return
        ctx.strokeStyle = line
        ctx.lineWidth = 1.8
        ctx.lineJoin = "round"
        ctx.beginPath()
        ctx.moveTo(pts[0].x, pts[0].y)
        for (let i = 1; i < pts.length; ++i)
            ctx.lineTo(pts[i].x, pts[i].y)
        ctx.stroke()
        for (let j = 0; j < pts.length; ++j) {
            const last = j === pts.length - 1
            ctx.fillStyle = last ? latest : line
            ctx.beginPath()
            ctx.arc(pts[j].x, pts[j].y, last ? 3 : 2, 0, 2 * Math.PI)
            ctx.fill()
        }
    }
}
