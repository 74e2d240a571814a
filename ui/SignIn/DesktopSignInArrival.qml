import QtQuick
import Tarvik.Design
import Tarvik.SignIn

// The arrival after a sign-in (and for a picked rider whose account is signed in): the window
// goes black, the sign-in flare glides from where it was to the centre, the logo plays with a
// launch line under it, and the whole arrival fades out over the app built beneath. `covered`
// comes once the window is covered, `finish` once it has faded; each once. Always dark.
Item {
    id: arrival

    property bool ready: false
    property bool startsDark: false
    // Where the flare starts (a rectangle in the arrival's coordinates), or null.
    property var flareFrom: null
    property bool buildsAfterCover: false

    signal covered()
    signal finish()

    readonly property bool reduceMotion: Appearance.reduceMotion || !TarvikMotion.animates
    readonly property rect flareRect: timeline.flareRect(width, height, timeline.centred, flareFrom)
    property bool hasCovered: false
    property bool finished: false

    objectName: "signInArrival"
    opacity: timeline.faded ? 0 : 1
    // The fades run under reduced motion too: only the flare's glide is left out then.
    Behavior on opacity {
        NumberAnimation { duration: TarvikMotion.signInArrivalFade; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeInOut }
    }
    Accessible.role: Accessible.Animation
    Accessible.name: "tarvik"
    Accessible.description: "Loading"

    function cover() {
        if (hasCovered)
            return
        hasCovered = true
        covered()
    }
    function end() {
        if (finished)
            return
        finished = true
        finish()
    }

    SignInArrivalTimeline {
        id: timeline
        objectName: "signInArrivalTimeline"
        ready: arrival.ready
        buildsAfterCover: arrival.buildsAfterCover
        reduceMotion: arrival.reduceMotion
        onCovered: arrival.cover()
        onFinish: arrival.end()
    }
    Component.onCompleted: timeline.start()
    Component.onDestruction: timeline.stop()

    // Until the fade-out starts nothing beneath takes the pointer.
    MouseArea {
        property bool pointerOnly: true
        anchors.fill: parent
        enabled: !timeline.faded
        hoverEnabled: enabled
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        objectName: "signInArrivalCover"
        anchors.fill: parent
        color: "black"
        opacity: timeline.dark || arrival.startsDark ? 1 : 0
        Behavior on opacity {
            enabled: !arrival.startsDark
            NumberAnimation { duration: TarvikMotion.signInArrivalBlack; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
        }
    }

    // The flare in its own 620-point frame, scaled to the rectangle it stands in.
    AuthFlare {
        id: flare
        objectName: "signInArrivalFlare"
        dark: true
        width: timeline.flareWidth
        height: width * 71 / 73
        x: arrival.flareRect.x + arrival.flareRect.width / 2 - width / 2
        y: arrival.flareRect.y + arrival.flareRect.height / 2 - height / 2
        scale: arrival.flareRect.width / width
        Behavior on x { enabled: timeline.glides; NumberAnimation { duration: TarvikMotion.signInArrivalGlide; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.signInArrivalGlideCurve } }
        Behavior on y { enabled: timeline.glides; NumberAnimation { duration: TarvikMotion.signInArrivalGlide; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.signInArrivalGlideCurve } }
        Behavior on scale { enabled: timeline.glides; NumberAnimation { duration: TarvikMotion.signInArrivalGlide; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.signInArrivalGlideCurve } }
    }

    TarvikLogoMotion {
        objectName: "signInArrivalLogo"
        visible: timeline.logoStarted
        anchors.centerIn: parent
        markHeight: 52
        started: timeline.logoStarted
        reduceMotion: arrival.reduceMotion
        ink: LaunchLogoLogic.ink
        accent: LaunchLogoLogic.brand
    }

    Text {
        objectName: "signInArrivalLine"
        visible: timeline.line !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: timeline.lineDrop + (timeline.lineShown ? 0 : 6)
        Behavior on anchors.verticalCenterOffset {
            NumberAnimation { duration: TarvikMotion.signInArrivalLine; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
        }
        text: timeline.line
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        color: LaunchLogoLogic.ink
        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 17)
        opacity: timeline.lineShown ? 0.8 : 0
        Behavior on opacity {
            NumberAnimation { duration: TarvikMotion.signInArrivalLine; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
        }
    }
}
