pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// Two round thumbs on one track picking an interval of a scale; every value snaps to `step`.
// The owner keeps the range: the slider shows `lower`...`upper` and reports each change of a
// drag through `edited`. A press anywhere on the strip starts a drag of the nearer thumb.
Item {
    id: slider

    property real lower: 0
    property real upper: 1
    property real boundsLower: 0
    property real boundsUpper: 1
    property real step: 1
    property string accessibleName: ""
    signal edited(real lower, real upper)

    readonly property real lowerX: gesture.position(lower, width)
    readonly property real upperX: gesture.position(upper, width)

    implicitWidth: 200
    implicitHeight: 16
    height: 16

    Accessible.name: accessibleName

    DeskRangeSliderGesture {
        id: gesture
        boundsLower: slider.boundsLower
        boundsUpper: slider.boundsUpper
        step: slider.step
    }

    Rectangle {
        objectName: "track"
        x: 8
        width: Math.max(0, slider.width - 16)
        height: 4
        radius: 2
        anchors.verticalCenter: parent.verticalCenter
        color: Desk.line2
    }

    Rectangle {
        objectName: "span"
        x: slider.lowerX
        width: Math.max(0, slider.upperX - slider.lowerX)
        height: 4
        radius: 2
        anchors.verticalCenter: parent.verticalCenter
        color: Desk.ink
    }

    component Thumb: Item {
        width: 16
        height: 16
        anchors.verticalCenter: parent.verticalCenter
        DeskShadow {
            anchors.fill: parent
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, 0.35)
            radius: 2
            offsetY: 1
            cornerRadius: 8
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: "white"
        }
    }

    Thumb {
        objectName: "lowerThumb"
        x: slider.lowerX - 8
    }

    Thumb {
        objectName: "upperThumb"
        x: slider.upperX - 8
    }

    MouseArea {
        // The drag surface; each end takes the arrow keys itself.
        property bool pointerOnly: true
        anchors.fill: parent
        preventStealing: true
        function report(x) {
            const next = gesture.change(x, slider.width, slider.lower, slider.upper)
            slider.edited(next.x, next.y)
        }
        onPressed: (mouse) => report(mouse.x)
        onPositionChanged: (mouse) => { if (pressed) report(mouse.x) }
        onReleased: gesture.end()
        onCanceled: gesture.end()
    }

    // What assistive technologies and the keyboard see in place of the drawing: one slider over
    // each thumb, stepped by the arrow keys.
    component EndSlider: Item {
        property bool upperEnd: false
        x: (upperEnd ? slider.upperX : slider.lowerX) - 8
        width: 16
        height: 16
        activeFocusOnTab: true
        Keys.onLeftPressed: write((upperEnd ? slider.upper : slider.lower) - slider.step)
        Keys.onDownPressed: write((upperEnd ? slider.upper : slider.lower) - slider.step)
        Keys.onRightPressed: write((upperEnd ? slider.upper : slider.lower) + slider.step)
        Keys.onUpPressed: write((upperEnd ? slider.upper : slider.lower) + slider.step)
        DeskFocusRing { visible: parent.activeFocus; cornerRadius: 8; gap: 2 }
        Accessible.role: Accessible.Slider
        Accessible.name: upperEnd ? "Maximum" : "Minimum"
        Accessible.description: String(upperEnd ? slider.upper : slider.lower)
        Accessible.onIncreaseAction: write((upperEnd ? slider.upper : slider.lower) + slider.step)
        Accessible.onDecreaseAction: write((upperEnd ? slider.upper : slider.lower) - slider.step)
        function write(v) {
            const held = Math.min(slider.boundsUpper, Math.max(slider.boundsLower, v))
            const next = upperEnd ? gesture.withUpper(slider.lower, slider.upper, held)
                                  : gesture.withLower(slider.lower, slider.upper, held)
            slider.edited(next.x, next.y)
        }
    }
    EndSlider { objectName: "minimumSlider" }
    EndSlider { objectName: "maximumSlider"; upperEnd: true }
}
