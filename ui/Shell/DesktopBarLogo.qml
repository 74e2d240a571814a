import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The word mark at the left end of the top bar; a click replays the logo's intro, which comes
// back to rest 2.25 seconds later. Reduced motion leaves it still.
DeskPressable {
    id: logo

    property real markHeight: 25
    property bool reduceMotion: !TarvikMotion.animates
    // The motion plays (its start mark is set).
    property bool playing: false

    objectName: "barLogo"
    implicitWidth: motion.implicitWidth
    implicitHeight: motion.implicitHeight
    text: "tarvik"
    onClicked: replay()

    function replay() {
        if (reduceMotion)
            return
        // A newer start cancels the wait of the one before.
        playing = false
        playing = true
        reset.restart()
    }

    TarvikLogoMotion {
        id: motion
        anchors.verticalCenter: parent.verticalCenter
        markHeight: logo.markHeight
        started: logo.playing
        reduceMotion: logo.reduceMotion
        ink: Desk.ink
        accent: Desk.sun
        Accessible.ignored: true
    }
    // The wait runs on the animation clock, as the motion it ends does; going from the screen
    // ends it with the logo idle.
    SequentialAnimation {
        id: reset
        PauseAnimation { duration: 2250 }
        PropertyAction { target: logo; property: "playing"; value: false }
    }
}
