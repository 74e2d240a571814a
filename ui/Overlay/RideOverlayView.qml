pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Overlay

// The one view of the floating overlay panel: the corner card on its rounded surface, or the
// black bar at the top of the display. The coordinator hands in ready values at every redraw;
// the layout is drawn at 1 ÷ zoom of the panel and scaled up from the top-left corner.
Item {
    id: root
    objectName: "rideOverlayView"

    property rideOverlayFace face
    property var snapshot
    property string mode: "pill"
    property string cornerStyle: "normal"
    property real zoom: 1
    property real gap: 24
    property real barHeight: 28
    property bool expanded: false
    // The room of the bar's two sides, either side of the gap.
    property real leftWidth: 144
    property real rightWidth: 160
    // The bar steps aside from a pointer over it: it fades out, and back in when it leaves.
    property bool steppedAside: false
    // The rider can drag the card (never the bar, which takes no input).
    property bool movable: false

    opacity: steppedAside ? 0 : 1
    Behavior on opacity {
        enabled: TarvikMotion.animates
        NumberAnimation { duration: TarvikMotion.overlayFade; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeInOut }
    }

    Item {
        id: content
        width: root.width / root.zoom
        height: root.height / root.zoom
        transform: Scale { xScale: root.zoom; yScale: root.zoom }

        DeskLoader {
            anchors.fill: parent
            sourceComponent: root.mode === "corner" ? cornerLayout : topLayout
        }
    }

    Component {
        id: cornerLayout
        Item {
            Rectangle {
                id: surface
                objectName: "overlaySurface"
                anchors.fill: parent
                anchors.margins: 12
                radius: 26
                // No blur behind windows here: the closest material is the dark canvas, a little
                // translucent, under a faint white rim.
                color: Qt.rgba(DarkDesk.rideCanvas.r, DarkDesk.rideCanvas.g, DarkDesk.rideCanvas.b, 0.9)
                border.color: Qt.rgba(1, 1, 1, 0.16)
                border.width: 1

                RideCornerHUDView {
                    anchors.fill: parent
                    face: root.face
                    snapshot: root.snapshot
                    style: root.cornerStyle
                }
            }
            MouseArea {
                // Drags the overlay's window; the window manager's own keys move it too.
                property bool pointerOnly: true
                anchors.fill: surface
                enabled: root.movable
                onPressed: root.Window.window.startSystemMove()
            }
        }
    }

    Component {
        id: topLayout
        RideNotchView {
            face: root.face
            snapshot: root.snapshot
            gap: root.gap
            barHeight: root.barHeight
            leftWidth: root.leftWidth
            rightWidth: root.rightWidth
            expanded: root.expanded
        }
    }
}
