import QtQuick
import Tarvik.Design
import Tarvik.Shell
import Tarvik.SignIn

// The cover that plays when the app opens: the word mark, a tagline under it when `greets`,
// and a short exit once the app behind is ready and the intro time has passed. It always takes
// the clicks while it covers the window, and calls `finish` once.
Item {
    id: cover

    property bool ready: false
    property bool greets: false
    signal finish()

    readonly property bool reduceMotion: Appearance.reduceMotion
    property bool started: false
    property bool introDone: false
    property bool leaving: false
    property bool faded: false
    property string line: ""
    property bool lineShown: false
    property bool finished: false
    readonly property bool leaveTrigger: introDone && ready
    readonly property real h: LaunchLogoLogic.markHeight(width)

    objectName: "launchLogo"
    Accessible.role: Accessible.Animation
    Accessible.name: "tarvik"
    Accessible.description: "Loading"
    opacity: faded ? 0 : 1
    Behavior on opacity { enabled: !cover.reduceMotion; NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }

    Component.onCompleted: {
        started = true
        if (greets)
            line = LaunchLogoLogic.pickLine()
        introTimer.start()
        if (greets)
            lineTimer.start()
    }
    onLeaveTriggerChanged: if (leaveTrigger) exit()

    function exit() {
        if (leaving)
            return
        leaving = true
        lineShown = false
        faded = true
        exitTimer.start()
    }
    function end() {
        if (finished)
            return
        finished = true
        finish()
    }

    Timer { id: introTimer; interval: LaunchLogoLogic.introMilliseconds(cover.reduceMotion); onTriggered: cover.introDone = true }
    Timer { id: lineTimer; interval: LaunchLogoLogic.taglineMilliseconds(cover.reduceMotion); onTriggered: cover.lineShown = true }
    Timer { id: exitTimer; interval: 300; onTriggered: cover.end() }

    // The launch background, always in the dark appearance.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(11 / 255, 8 / 255, 20 / 255, 1)
    }

    TarvikLogoMotion {
        objectName: "launchWordMark"
        // The cover is the one element that says it.
        Accessible.ignored: true
        anchors.centerIn: parent
        anchors.verticalCenterOffset: cover.h * 0.07
        markHeight: cover.h
        started: cover.started
        leaving: cover.leaving
        reduceMotion: cover.reduceMotion
        entersFromNothing: true
        ink: LaunchLogoLogic.ink
        accent: LaunchLogoLogic.brand
    }

    Text {
        objectName: "launchTagline"
        Accessible.ignored: true
        visible: cover.line !== ""
        width: cover.width
        leftPadding: 32
        rightPadding: 32
        y: cover.h * 0.85 + cover.height * 0.5 + (cover.lineShown ? 0 : 6)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: cover.line
        textFormat: Text.PlainText
        color: LaunchLogoLogic.muted
        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 17)
        opacity: cover.lineShown ? 1 : 0
        Behavior on opacity { enabled: !cover.reduceMotion; NumberAnimation { duration: cover.leaving ? 200 : 400; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }
        Behavior on y { enabled: !cover.reduceMotion; NumberAnimation { duration: 400; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }
    }

    // Nothing behind the cover can be clicked until it leaves.
    MouseArea {
        // A cover, not a control: it only keeps the pointer off what lies beneath.
        property bool pointerOnly: true
        anchors.fill: parent
        enabled: !cover.leaving
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
}
