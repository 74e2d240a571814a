import QtQuick
import Tarvik.Design

// The animated lockup on a two-point script: `started` plays the intro (the mark's pieces spring
// in, the dot rolls the road and pops the letters up, then hops onto its place; from 2.25 s on
// it is the static lockup), `leaving` lets the letters rise and fade, the dot last. Before the
// script starts, and under reduced motion, the lockup stands still; leaving under reduced motion
// removes the word at once. The clock advances on every display frame only while something moves.
TarvikLogoMotionItem {
    id: logo

    property bool started: false
    property bool leaving: false
    property bool reduceMotion: false
    // Kept for the pages that ask for it: the intro always builds the logo up from nothing.
    property bool entersFromNothing: false
    readonly property bool animated: !reduceMotion && TarvikMotion.animates

    // Seconds of display frames since the logo came on screen, and the marks on that clock.
    property real clock: 0
    property real startedAt: -1
    property real leftAt: -1

    markHeight: 52
    ink: VelmoraPalette.ink
    accent: VelmoraPalette.brand
    width: implicitWidth
    height: implicitHeight
    still: !animated || startedAt < 0
    time: startedAt < 0 ? 0 : clock - startedAt
    leave: leftAt < 0 ? -1 : clock - leftAt
    opacity: leaving && !animated ? 0 : 1

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("tarvik")

    function mark() {
        startedAt = started ? clock : -1
        leftAt = leaving ? clock : -1
    }
    onStartedChanged: mark()
    onLeavingChanged: leftAt = leaving ? clock : -1
    Component.onCompleted: mark()

    FrameAnimation {
        running: logo.visible && logo.animated && !logo.settled
        onTriggered: logo.clock += frameTime
    }
}
