import QtQuick
import QtQuick.Shapes
import Tarvik.Design
import Tarvik.Riders
import Tarvik.Shell

// The arrival of a rider picked in the picker. With a picker frame for the rider (`start`)
// it only waits for the opened space and fades the picker; without one the avatar pops up in
// the middle inside a spinning arc, waits for the space and then flies onto the top-bar avatar
// (or fades in place). `finish` comes exactly once.
Item {
    id: arrival

    required property riderArrivalRow rider
    property var start: null
    property var target: null
    property bool ready: false

    // Asks the owner to fade the picker to 0 over `duration` ms after `delay` ms, easing out or
    // in and out / to start the picker's logo.
    signal fadeBackdrop(int duration, int delay, bool easesOut)
    signal startLogo()
    signal finish()

    readonly property bool reduceMotion: Appearance.reduceMotion || !TarvikMotion.animates
    readonly property rect centreSquare: Qt.rect(width * 0.5 - 60, height * 0.45 - 60, 120, 120)
    // The avatar's frame: 0.8 of the centre square before it pops, the centre square, then the
    // landing spot while it flies; none in the splash.
    readonly property var frame: start !== null ? null
                               : timeline.flying && target !== null ? target
                               : timeline.popped ? centreSquare
                               : Qt.rect(centreSquare.x + 12, centreSquare.y + 12, 96, 96)
    readonly property bool avatarVisible: timeline.avatarShown
    readonly property real ring: timeline.ringShown ? 1 : 0
    readonly property real nameShown: timeline.ringShown ? 1 : 0
    readonly property int motion: timeline.motion
    readonly property var motionCurve: timeline.motionCurve
    property bool finished: false

    objectName: "riderArrival"
    Accessible.name: "Opening " + rider.displayName
    Accessible.role: Accessible.Animation

    function end() {
        if (finished)
            return
        finished = true
        finish()
    }

    RiderArrivalTimeline {
        id: timeline
        objectName: "riderArrivalTimeline"
        ready: arrival.ready
        splash: arrival.start !== null
        signedIn: arrival.rider.signedIn
        reduceMotion: arrival.reduceMotion
        landingKnown: arrival.target !== null
        onFadeBackdrop: (duration, delay, easesOut) => arrival.fadeBackdrop(duration, delay, easesOut)
        onStartLogo: arrival.startLogo()
        onFinish: arrival.end()
    }
    Component.onCompleted: timeline.start()
    Component.onDestruction: timeline.stop()

    Item {
        id: group
        visible: arrival.frame !== null
        x: arrival.frame ? arrival.frame.x + arrival.frame.width / 2 - 70 : 0
        y: arrival.frame ? arrival.frame.y + arrival.frame.width / 2 - 70 : 0
        width: 140
        height: 140
        Behavior on x {
            enabled: arrival.motion > 0
            NumberAnimation { duration: arrival.motion; easing.type: Easing.BezierSpline; easing.bezierCurve: arrival.motionCurve }
        }
        Behavior on y {
            enabled: arrival.motion > 0
            NumberAnimation { duration: arrival.motion; easing.type: Easing.BezierSpline; easing.bezierCurve: arrival.motionCurve }
        }

        // The spinning arc, 0.22 of the circle, turning at 400° per second.
        Shape {
            objectName: "arrivalArc"
            anchors.fill: parent
            opacity: arrival.ring
            // Eased out under reduced motion too: a fade is no move.
            Behavior on opacity {
                id: arcFade
                NumberAnimation {
                    duration: arcFade.targetValue > 0 ? TarvikMotion.riderArrivalRingIn : TarvikMotion.riderArrivalRingOut
                    easing.type: Easing.Bezier
                    easing.bezierCurve: TarvikMotion.easeOut
                }
            }
            ShapePath {
                strokeWidth: 3
                strokeColor: Appearance.dark, arrival.rider.accent.isSet() ? VelmoraPalette.dynamic(arrival.rider.accent.primaryLight, arrival.rider.accent.primaryDark)
                                                  : VelmoraPalette.brand
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc { centerX: 70; centerY: 70; radiusX: 68.5; radiusY: 68.5; startAngle: -90; sweepAngle: 79.2 }
            }
            RotationAnimation on rotation {
                // A spinner tells that work goes on: it turns under reduced motion too.
                running: arrival.ring > 0
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
            }
        }

        RiderAvatar {
            objectName: "arrivalAvatar"
            anchors.centerIn: parent
            size: 120
            scale: arrival.frame ? arrival.frame.width / 120 : 1
            Behavior on scale {
                enabled: arrival.motion > 0
                NumberAnimation { duration: arrival.motion; easing.type: Easing.BezierSpline; easing.bezierCurve: arrival.motionCurve }
            }
            initials: arrival.rider.initials
            accent: arrival.rider.accent
            signedOut: !arrival.rider.signedIn
            opacity: arrival.avatarVisible ? 1 : 0
            // In with the pop, out in place in an ease-out.
            Behavior on opacity {
                id: avatarFade
                NumberAnimation {
                    duration: avatarFade.targetValue > 0 ? arrival.motion : TarvikMotion.riderArrivalFade
                    easing.type: avatarFade.targetValue > 0 ? Easing.BezierSpline : Easing.Bezier
                    easing.bezierCurve: avatarFade.targetValue > 0 ? arrival.motionCurve : TarvikMotion.easeOut
                }
            }
        }
    }

    Text {
        objectName: "arrivalName"
        visible: arrival.frame !== null
        anchors.horizontalCenter: parent.horizontalCenter
        y: arrival.height * 0.45 + 80
        text: arrival.rider.displayName
        textFormat: Text.PlainText
        color: VelmoraPalette.ink
        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 20)
        opacity: arrival.nameShown
        Behavior on opacity {
            id: nameFade
            NumberAnimation {
                duration: nameFade.targetValue > 0 ? TarvikMotion.riderArrivalRingIn : TarvikMotion.riderArrivalRingOut
                easing.type: Easing.Bezier
                easing.bezierCurve: TarvikMotion.easeOut
            }
        }
    }
}
