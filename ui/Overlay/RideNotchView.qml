pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Overlay

// The overlay's top bar: a black bar hanging from the top edge of the display, heart rate and
// cadence left of the gap in its middle, step time and power right of it, flared into the top
// edge at both ends. It grows for an announcement and, while the pointer rests on its middle,
// for the workout in miniature, which fades in. It takes no input.
Item {
    id: bar
    objectName: "rideNotchView"

    property rideOverlayFace face
    property var snapshot
    property real gap: 24
    property real barHeight: 28
    property bool expanded: false
    property real leftWidth: 144
    property real rightWidth: 160

    Canvas {
        id: shape
        objectName: "notchShape"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            const s = 8, rho = 14
            const w = width, h = height
            const r = Math.max(0, Math.min((w - 2 * s) / 2, (h - s) / 2, rho))
            ctx.reset()
            ctx.fillStyle = "black"
            ctx.beginPath()
            ctx.moveTo(0, 0)
            ctx.quadraticCurveTo(s, 0, s, s)
            ctx.lineTo(s, h - r)
            ctx.quadraticCurveTo(s, h, s + r, h)
            ctx.lineTo(w - s - r, h)
            ctx.quadraticCurveTo(w - s, h, w - s, h - r)
            ctx.lineTo(w - s, s)
            ctx.quadraticCurveTo(w - s, 0, w, 0)
            ctx.closePath()
            ctx.fill()
        }
    }

    component Reading: Row {
        property string symbol
        property color tint
        property string value
        property string spoken
        spacing: 4
        Accessible.role: Accessible.StaticText
        Accessible.name: spoken
        VelmoraIconTile { anchors.verticalCenter: parent.verticalCenter; symbol: parent.symbol; color: parent.tint; size: 18 }
        RideNumeral {
            anchors.verticalCenter: parent.verticalCenter
            text: parent.value
            size: 15
            weight: Font.Bold
            color: "white"
            flips: true
        }
    }

    Column {
        x: 8
        width: bar.width - 16
        spacing: 0

        // The readings two a side, each side centred in its own room, the gap between them over
        // the middle of the display's top edge.
        Row {
            objectName: "notchRow"
            height: bar.barHeight
            Item {
                objectName: "notchLeft"
                width: bar.leftWidth
                height: parent.height
                Row {
                    anchors.centerIn: parent
                    spacing: 12
                    Reading {
                        objectName: "notchHeartRate"
                        symbol: "heart.fill"; tint: DarkDesk.pink
                        value: bar.face.heartRate || "\u2014"
                        spoken: "Heart rate, " + value + " bpm"
                    }
                    Reading {
                        objectName: "notchCadence"
                        symbol: "arrow.triangle.2.circlepath"; tint: DarkDesk.blue
                        value: bar.face.cadence || "\u2014"
                        spoken: "Cadence, " + value + " rpm"
                    }
                }
            }
            Item {
                objectName: "notchGap"
                width: Math.max(bar.gap, bar.width - 16 - bar.leftWidth - bar.rightWidth)
                height: parent.height
            }
            Item {
                objectName: "notchRight"
                width: bar.rightWidth
                height: parent.height
                Row {
                    anchors.centerIn: parent
                    spacing: 12
                    Row {
                        objectName: "notchStepTime"
                        spacing: 5
                        Icon {
                            visible: bar.face.stepMark === "disconnected" || bar.face.stepMark === "paused"
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: bar.face.stepMark === "disconnected" ? "exclamationmark.triangle.fill" : "pause.fill"
                            size: 10
                            color: DarkDesk.orange
                            Accessible.name: bar.face.statusWords || ""
                        }
                        Rectangle {
                            objectName: "notchZone"
                            visible: bar.face.stepMark === "zone"
                            anchors.verticalCenter: parent.verticalCenter
                            implicitWidth: zoneText.implicitWidth + 10
                            implicitHeight: 16
                            radius: 5
                            color: DarkDesk.zone(bar.face.zone ?? -1)
                            Accessible.ignored: true
                            Text { id: zoneText; anchors.centerIn: parent; text: bar.face.zoneText || ""; font: VelmoraFont.face("Geist-Bold", 10); color: "white" }
                        }
                        RideNumeral {
                            objectName: "notchClock"
                            anchors.verticalCenter: parent.verticalCenter
                            text: bar.face.clock || ""
                            size: 15
                            weight: Font.Bold
                            color: "white"
                            flips: true
                            Accessible.name: bar.face.timerSpoken || ""
                        }
                    }
                    Reading {
                        objectName: "notchPower"
                        symbol: "bolt.fill"; tint: DarkDesk.orange
                        value: bar.face.power || "\u2014"
                        spoken: "Power, " + value + " W"
                    }
                }
            }
        }

        Column {
            objectName: "notchDetail"
            visible: opacity > 0
            opacity: bar.expanded ? 1 : 0
            Behavior on opacity {
                enabled: TarvikMotion.animates
                NumberAnimation { duration: TarvikMotion.overlayFade; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeInOut }
            }
            x: 14
            width: parent.width - 28
            height: 70
            topPadding: 8
            spacing: 6
            RideOverlayProfile {
                width: parent.width
                snapshot: bar.snapshot
                face: bar.face
                drawingHeight: 34
                showsTimes: true
            }
            Text {
                visible: (bar.face.topText || "") !== ""
                width: parent.width
                text: bar.face.topText || ""
                textFormat: Text.PlainText
                font: VelmoraFont.face("Geist-SemiBold", 11)
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Item {
            visible: !bar.expanded && (bar.face.topText || "") !== ""
            width: parent.width
            height: 40
            Text {
                objectName: "notchText"
                anchors.centerIn: parent
                width: parent.width - 32
                text: bar.face.topText || ""
                textFormat: Text.PlainText
                font: VelmoraFont.face("Geist-SemiBold", 13)
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
