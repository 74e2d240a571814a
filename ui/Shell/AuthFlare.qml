import QtQuick
import Tarvik.Shell

// The soft violet glow behind the signed-out screens: three elliptical radial glows that fade
// to nothing at their rims. Decoration only: no input, nothing for accessibility.
Canvas {
    id: flare

    property bool dark: true

    enabled: false
    Accessible.ignored: true
    onDarkChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        if (width <= 0 || height <= 0)
            return
        var glows = BrandPalette.flareGlows(dark)
        for (var i = 0; i < glows.length; ++i) {
            var g = glows[i]
            ctx.save()
            ctx.translate(width * g.x, height * g.y)
            ctx.scale(width * g.rx, height * g.ry)
            var gradient = ctx.createRadialGradient(0, 0, 0, 0, 0, 1)
            for (var s = 0; s < g.stops.length; ++s)
                gradient.addColorStop(g.stops[s].at, g.stops[s].color)
            ctx.fillStyle = gradient
            ctx.beginPath()
            ctx.ellipse(-1, -1, 2, 2)
            ctx.fill()
            ctx.restore()
        }
    }
}
