pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The sent emote gliding from its button to the recipient's row; both centres are measured from
// the panel's top. Every send (a new `key`) starts its own glide from `from`; it fades in and
// out, and shows "Sent …" under the pointer.
Item {
    id: sent

    property string glyph
    property real from: 0
    property real to: 0
    property string tooltip
    // The send's time; 0 while nothing flies.
    property real key: 0
    // How far along from `from` to `to` the glyph is, 0 to 1.
    property real progress: 0

    // The flight drawn: the last send's, kept while it fades away.
    property real drawnKey: 0
    property string drawnGlyph
    property string drawnTooltip

    objectName: "ride.emoteSent"
    width: 36; height: 36
    visible: opacity > 0
    opacity: 0
    // It fades in with the send and out over 0.3 s once it has landed.
    readonly property bool flying: key !== 0
    onFlyingChanged: {
        fadeIn.stop()
        fadeOut.stop()
        if (flying)
            fadeIn.start()
        else
            fadeOut.start()
    }
    NumberAnimation { id: fadeIn; target: sent; property: "opacity"; to: 1; duration: TarvikMotion.emoteFade; easing.type: Easing.OutQuad }
    NumberAnimation { id: fadeOut; target: sent; property: "opacity"; to: 0; duration: TarvikMotion.animates ? 300 : 0; easing.type: Easing.OutQuad }
    y: from + (to - from) * progress - 18
    NumberAnimation {
        id: glide
        target: sent
        property: "progress"
        from: 0; to: 1
        duration: TarvikMotion.emoteFlightDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: TarvikMotion.emoteFlightCurve
    }

    onKeyChanged: launch()
    Component.onCompleted: {
        if (flying)
            fadeIn.start()
        launch()
    }
    // A new send starts at its button, then glides (or, under reduce motion, jumps) to its row.
    function launch() {
        if (key === 0 || key === drawnKey)
            return
        drawnKey = key
        drawnGlyph = glyph
        drawnTooltip = tooltip
        glide.stop()
        if (TarvikMotion.animates) {
            progress = 0
            glide.start()
        } else {
            progress = 1
        }
    }
    onGlyphChanged: if (key !== 0) drawnGlyph = glyph
    onTooltipChanged: if (key !== 0) drawnTooltip = tooltip

    Text {
        objectName: "emoteSentGlyph"
        anchors.centerIn: parent
        text: sent.drawnGlyph
        textFormat: Text.PlainText
        font.pixelSize: 17
    }
    ToolTipArea { text: sent.drawnTooltip }
    Accessible.role: Accessible.StaticText
    Accessible.name: sent.drawnTooltip
}
