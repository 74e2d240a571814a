import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The word mark "tarvik" with its accent dot, on a two-point script: `started` plays the
// entrance (the still mark is reached well inside 2.25 s), `leaving` plays the exit. Before the
// script starts, and under reduced motion, the mark stands still.
Item {
    id: mark

    property real markHeight: 52
    property bool started: false
    property bool leaving: false
    property bool reduceMotion: false
    property color ink: VelmoraPalette.ink
    property color accent: VelmoraPalette.brand
    // The entrance fades the mark in from nothing (the launch cover); otherwise the accent only
    // pulses (the picker's splash).
    property bool entersFromNothing: false

    readonly property bool animated: !reduceMotion && TarvikMotion.animates

    implicitWidth: word.implicitWidth + dot.width * 1.4
    implicitHeight: markHeight
    Accessible.ignored: true

    Item {
        id: body
        anchors.fill: parent
        opacity: mark.entersFromNothing && !mark.started && mark.animated ? 0 : 1
        transformOrigin: Item.Center

        Text {
            id: word
            objectName: "wordMarkText"
            anchors.verticalCenter: parent.verticalCenter
            text: "tarvik"
            textFormat: Text.PlainText
            color: mark.ink
            font: VelmoraFont.face("BricolageGrotesque-ExtraBold", mark.markHeight * 1.1)
        }
        Rectangle {
            id: dot
            objectName: "wordMarkAccent"
            width: mark.markHeight * 0.22
            height: width
            radius: width / 2
            color: mark.accent
            x: word.x + word.implicitWidth + width * 0.25
            y: word.y + word.height - word.height * 0.28 - height / 2
        }
    }

    SequentialAnimation {
        id: entrance
        ParallelAnimation {
            NumberAnimation { target: body; property: "opacity"; from: mark.entersFromNothing ? 0 : 1; to: 1; duration: 900; easing.type: Easing.OutCubic }
            NumberAnimation { target: body; property: "scale"; from: mark.entersFromNothing ? 0.92 : 1; to: 1; duration: 900; easing.type: Easing.OutCubic }
        }
        NumberAnimation { target: dot; property: "scale"; from: 0.2; to: 1.25; duration: 350; easing.type: Easing.OutCubic }
        NumberAnimation { target: dot; property: "scale"; to: 1; duration: 300; easing.type: Easing.InOutCubic }
    }

    ParallelAnimation {
        id: exit
        NumberAnimation { target: body; property: "opacity"; to: 0; duration: 300; easing.type: Easing.InCubic }
        NumberAnimation { target: body; property: "scale"; to: 1.04; duration: 300; easing.type: Easing.InCubic }
    }

    onStartedChanged: {
        if (started && animated && !leaving)
            entrance.restart()
        else if (started)
            body.opacity = 1
    }
    onLeavingChanged: {
        if (!leaving)
            return
        entrance.stop()
        if (animated)
            exit.restart()
        else
            body.opacity = 0
    }
    Component.onCompleted: if (started && animated) entrance.restart()
}
