import QtQuick
import Tarvik.Design

// A changing number: a new value rises into place on the kit's spring while the old one fades;
// under reduce motion it is swapped at once.
Item {
    id: root

    property string text
    property font font
    property color color: Desk.ink
    property int horizontalAlignment: Text.AlignLeft
    property int elide: Text.ElideNone
    // Shrinking before truncating: the least scale of the font (1 = never shrinks).
    property real minimumScale: 1
    // The flip's length and curve (Easing.BezierSpline points); the kit's spring unless the
    // change comes inside an animation of its own (a step eased out, say).
    property int duration: TarvikMotion.springDuration
    property var curve: TarvikMotion.springCurve

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight
    baselineOffset: current.baselineOffset
    clip: flip.running

    Text {
        id: previous
        width: root.width
        height: root.height
        font: root.font
        color: root.color
        textFormat: Text.PlainText
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        opacity: 0
        visible: flip.running
    }

    Text {
        id: current
        objectName: "flipText"
        width: root.width
        height: root.height
        text: root.text
        font: root.font
        color: root.color
        textFormat: Text.PlainText
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        elide: root.elide
        fontSizeMode: root.minimumScale < 1 ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: Math.max(1, Math.floor(root.font.pixelSize * root.minimumScale))
    }

    property string shown: ""
    onTextChanged: {
        if (TarvikMotion.animates && shown !== "" && shown !== text) {
            previous.text = shown
            flip.restart()
        }
        shown = text
    }
    Component.onCompleted: shown = text

    ParallelAnimation {
        id: flip
        NumberAnimation {
            target: current; property: "y"; from: current.height * 0.6; to: 0
            duration: root.duration
            easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve
        }
        NumberAnimation {
            target: current; property: "opacity"; from: 0; to: 1
            duration: root.duration / 2
        }
        NumberAnimation {
            target: previous; property: "opacity"; from: 1; to: 0
            duration: root.duration / 2
        }
        NumberAnimation {
            target: previous; property: "y"; from: 0; to: -current.height * 0.6
            duration: root.duration
            easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve
        }
        onStopped: { current.y = 0; current.opacity = 1 }
    }
}
