pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Overlay

// The overlay's corner card: power against its target, the step with its clock, heart rate and
// cadence, the workout in miniature and one line of status, next step or message. `normal` gives
// the numbers room; `compact` fits them into less height. Dark whatever the app's appearance.
Item {
    id: card
    objectName: "rideCornerHUD"

    property rideOverlayFace face
    property var snapshot
    property string style: "normal"

    readonly property color ink: DarkDesk.ink
    readonly property color muted: DarkDesk.paletteMuted

    function semibold(size) { return VelmoraFont.face("Geist-SemiBold", size) }

    // Power, or power over target, and the unit.
    component PowerReading: Row {
        id: reading
        property real size: 60
        property real totalSize: 20
        spacing: 4
        Row {
            spacing: 3
            anchors.bottom: parent.bottom
            RideNumeral {
                objectName: "overlayPower"
                anchors.bottom: parent.bottom
                text: card.face.power || "\u2014"
                size: reading.size
                weight: Font.Bold
                color: card.ink
                flips: true
            }
            Text {
                visible: card.face.hasFraction === true
                anchors.bottom: parent.bottom
                anchors.bottomMargin: reading.size * 0.12
                text: "/"
                textFormat: Text.PlainText
                font: VelmoraFont.face("Geist-Regular", reading.totalSize)
                color: Qt.rgba(card.muted.r, card.muted.g, card.muted.b, 0.5)
            }
            RideNumeral {
                objectName: "overlayTarget"
                visible: card.face.hasFraction === true
                anchors.bottom: parent.bottom
                anchors.bottomMargin: reading.size * 0.12
                text: card.face.target || ""
                size: reading.totalSize
                weight: Font.DemiBold
                color: card.muted
                flips: true
            }
        }
        Text {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: reading.size * 0.12
            text: "W"
            textFormat: Text.PlainText
            font: card.semibold(13)
            color: card.muted
        }
    }

    component ZoneBlock: Rectangle {
        property int zone: -1
        property string label: "\u2014"
        property bool large: false
        radius: 7
        color: DarkDesk.zone(zone)
        Accessible.ignored: true
        Text {
            anchors.centerIn: parent
            text: parent.label
            textFormat: Text.PlainText
            font: VelmoraFont.face("Geist-Bold", parent.large ? 15 : 13)
            color: "white"
        }
    }

    component ZoneChip: Rectangle {
        property int zone: -1
        property string label: "\u2014"
        property real size: 11
        implicitWidth: chipText.implicitWidth + 2 * Math.round(0.5 * size)
        implicitHeight: Math.round(1.6 * size)
        radius: Math.round(0.45 * size)
        color: DarkDesk.zone(zone)
        Accessible.ignored: true
        Text {
            id: chipText
            anchors.centerIn: parent
            text: parent.label
            textFormat: Text.PlainText
            font: VelmoraFont.face("Geist-Bold", parent.size)
            color: "white"
        }
    }

    component StepCount: Row {
        objectName: "overlayStepCount"
        spacing: 3
        Accessible.role: Accessible.StaticText
        Accessible.name: card.face.stepCountSpoken || ""
        RideNumeral { text: card.face.stepIndex || "1"; size: 13; weight: Font.Bold; color: card.ink; anchors.bottom: parent.bottom }
        Text { text: "/"; font: VelmoraFont.face("Geist-Regular", 11); color: Qt.rgba(card.muted.r, card.muted.g, card.muted.b, 0.5); anchors.bottom: parent.bottom }
        RideNumeral { text: card.face.stepCount || "1"; size: 11; weight: Font.DemiBold; color: card.muted; anchors.bottom: parent.bottom }
    }

    component MessageRow: Row {
        property int lines: 2
        objectName: "overlayMessage"
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: card.face.messageSymbol || ""
            size: 13
            color: card.face.messageOrange ? DarkDesk.orange : DarkDesk.brand
        }
        Text {
            objectName: "overlayMessageText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 19
            text: card.face.messageText || ""
            textFormat: Text.PlainText
            font: card.semibold(13)
            color: card.ink
            maximumLineCount: parent.lines
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
    }

    component Sensor: Row {
        id: sensor
        property string symbol
        property color tint
        property string value
        property string unit
        property string spoken
        property bool large: true
        spacing: large ? 5 : 6
        Accessible.role: Accessible.StaticText
        Accessible.name: spoken
        Item {
            width: sensor.large ? 16 : 22
            height: sensor.large ? 26 : 22
            anchors.bottom: parent.bottom
            Icon { visible: sensor.large; anchors.centerIn: parent; anchors.verticalCenterOffset: 3; symbol: sensor.symbol; size: 13; color: sensor.tint }
            VelmoraIconTile { visible: !sensor.large; anchors.centerIn: parent; symbol: sensor.symbol; color: sensor.tint; size: 22 }
        }
        RideNumeral {
            anchors.bottom: parent.bottom
            text: sensor.value
            size: sensor.large ? 26 : 17
            weight: Font.Bold
            color: card.ink
            flips: true
        }
        Text {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: sensor.large ? 3 : 2
            text: sensor.unit
            textFormat: Text.PlainText
            font: card.semibold(sensor.large ? 13 : 11)
            color: card.muted
        }
    }

    DeskLoader {
        anchors.fill: parent
        sourceComponent: card.style === "compact" ? compactLayout : normalLayout
    }

    Component {
        id: normalLayout
        Item {
            Column {
                objectName: "overlayNormal"
                x: 16
                y: 12
                width: parent.width - 32
                spacing: 8

                // The numerals' line boxes are taller than their digits: the row is laid out on
                // the digits, so the normal card holds its four rows in 234 points.
                Row {
                    width: parent.width
                    height: 56
                    spacing: 12
                    Item {
                        objectName: "overlayLargePower"
                        width: parent.width - 12 - 104
                        height: 56
                        Accessible.role: Accessible.StaticText
                        Accessible.name: card.face.powerSpoken || ""
                        PowerReading {
                            anchors.bottom: parent.bottom
                            size: 60
                            totalSize: 20
                            scale: Math.min(1, parent.width / Math.max(implicitWidth, 1))
                            transformOrigin: Item.BottomLeft
                        }
                    }
                    Column {
                        width: 104
                        spacing: -6
                        anchors.verticalCenter: parent.verticalCenter
                        Sensor {
                            objectName: "overlayHeartRate"
                            symbol: "heart.fill"; tint: DarkDesk.pink; unit: "bpm"
                            value: card.face.heartRate || "\u2014"
                            spoken: card.face.heartRateSpoken || ""
                        }
                        Sensor {
                            objectName: "overlayCadence"
                            symbol: "arrow.triangle.2.circlepath"; tint: DarkDesk.blue; unit: "rpm"
                            value: card.face.cadence || "\u2014"
                            spoken: card.face.cadenceSpoken || ""
                        }
                    }
                }

                RideOverlayProfile {
                    width: parent.width
                    snapshot: card.snapshot
                    face: card.face
                    drawingHeight: 30
                    showsTimes: true
                }

                Item {
                    id: normalStep
                    objectName: "overlayStep"
                    width: parent.width
                    height: stepColumn.height + 8
                    readonly property color accent: (card.face.zone ?? -1) >= 0 ? DarkDesk.zone(card.face.zone) : DarkDesk.brand
                    Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.12) }
                    Column {
                        id: stepColumn
                        y: 8
                        width: parent.width
                        spacing: 6
                        Item {
                            id: stepLine
                            width: parent.width
                            height: 46
                            // Beside a long step name the clock shrinks first, down to 0.7 of its
                            // size, keeping 8 points from the name; then the name is cut short.
                            readonly property real room: width - 50 - 8
                            readonly property real countWidth: stepCount.visible ? stepCount.width + 6 : 0
                            readonly property real nameNatural: intervalName.implicitWidth + countWidth
                            // Full size until the line is laid out, so the clock never starts small.
                            readonly property real clockScale: width <= 0 || naturalClock.implicitWidth <= 0 ? 1
                                : Math.max(0.7, Math.min(1, (room - nameNatural) / naturalClock.implicitWidth))
                            RideNumeral {
                                id: naturalClock
                                visible: false
                                text: card.face.clock || ""
                                size: 32
                                weight: Font.Bold
                            }
                            ZoneBlock {
                                objectName: "overlayZone"
                                width: 40; height: 46; large: true
                                zone: card.face.zone ?? -1
                                label: card.face.zoneText || "\u2014"
                            }
                            Column {
                                x: 50
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Row {
                                    spacing: 6
                                    Text {
                                        id: intervalName
                                        objectName: "overlayInterval"
                                        text: card.face.intervalTitle || ""
                                        textFormat: Text.PlainText
                                        font: card.semibold(15)
                                        color: card.ink
                                        elide: Text.ElideRight
                                        width: Math.max(0, Math.min(implicitWidth, stepLine.room - stepLine.countWidth - naturalClock.implicitWidth * stepLine.clockScale))
                                    }
                                    StepCount { id: stepCount; visible: !card.face.openEnded; anchors.bottom: parent.bottom; anchors.bottomMargin: 2 }
                                }
                                RideNumeral {
                                    objectName: "overlayPercent"
                                    visible: (card.face.percentLine || "") !== ""
                                    text: card.face.percentLine || ""
                                    size: 13
                                    weight: Font.DemiBold
                                    color: card.muted
                                }
                            }
                            RideNumeral {
                                objectName: "overlayClock"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: card.face.clock || ""
                                size: 32 * stepLine.clockScale
                                weight: Font.Bold
                                color: card.ink
                                flips: true
                                Accessible.name: card.face.timerSpoken || ""
                            }
                        }
                        Rectangle {
                            objectName: "overlayProgress"
                            visible: !card.face.openEnded
                            width: parent.width
                            height: 4
                            radius: 2
                            color: Qt.rgba(1, 1, 1, 0.12)
                            Accessible.ignored: true
                            Rectangle {
                                width: parent.width * (card.face.stepFraction ?? 0)
                                height: 4
                                radius: 2
                                color: normalStep.accent
                            }
                        }
                    }
                }

                Item {
                    objectName: "overlayBottom"
                    width: parent.width
                    height: 22
                    MessageRow {
                        visible: card.face.hasMessage === true
                        width: parent.width
                        anchors.verticalCenter: parent.verticalCenter
                        lines: 2
                    }
                    Row {
                        objectName: "overlayNext"
                        visible: card.face.hasMessage !== true && card.face.hasNext === true
                        width: parent.width
                        spacing: 8
                        anchors.verticalCenter: parent.verticalCenter
                        ZoneBlock { width: 40; height: 22; zone: card.face.nextZone ?? -1; label: card.face.nextZoneText || "\u2014" }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "Next"; font: card.semibold(13); color: card.muted }
                        RideNumeral { objectName: "overlayNextTarget"; anchors.verticalCenter: parent.verticalCenter; text: card.face.nextTarget || ""; size: 13; weight: Font.DemiBold; color: card.ink }
                    }
                    RideNumeral {
                        visible: card.face.hasMessage !== true && card.face.hasNext === true
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.face.nextDuration || ""
                        size: 13
                        weight: Font.DemiBold
                        color: card.muted
                    }
                    Row {
                        objectName: "overlayFinal"
                        visible: card.face.hasMessage !== true && card.face.hasNext !== true
                        spacing: 6
                        anchors.verticalCenter: parent.verticalCenter
                        Icon { anchors.verticalCenter: parent.verticalCenter; symbol: "flag.checkered"; size: 13; color: card.muted }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "Final interval"; font: card.semibold(13); color: card.muted }
                    }
                }
            }
        }
    }

    Component {
        id: compactLayout
        Item {
            Column {
                objectName: "overlayCompact"
                x: 16
                y: 14
                width: parent.width - 32
                spacing: 10

                Item {
                    width: parent.width
                    height: Math.max(powerBlock.height, stepBlock.height)
                    Column {
                        id: powerBlock
                        objectName: "overlayLargePower"
                        spacing: 4
                        Accessible.role: Accessible.StaticText
                        Accessible.name: card.face.powerSpoken || ""
                        Row {
                            spacing: 6
                            VelmoraIconTile { symbol: "bolt.fill"; color: DarkDesk.orange; size: 20 }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "POWER"
                                font.family: card.semibold(11).family
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                font.letterSpacing: 0.7
                                color: card.muted
                            }
                        }
                        PowerReading { size: 40; totalSize: 17 }
                    }
                    Column {
                        id: stepBlock
                        anchors.right: parent.right
                        spacing: 4
                        Row {
                            anchors.right: parent.right
                            height: 20
                            spacing: 6
                            ZoneChip {
                                objectName: "overlayZone"
                                anchors.verticalCenter: parent.verticalCenter
                                zone: card.face.zone ?? -1
                                label: card.face.zoneText || "\u2014"
                            }
                            Text {
                                objectName: "overlayInterval"
                                anchors.verticalCenter: parent.verticalCenter
                                text: card.face.intervalTitle || ""
                                textFormat: Text.PlainText
                                font: card.semibold(13)
                                color: card.ink
                                elide: Text.ElideRight
                                width: Math.min(implicitWidth, 130)
                            }
                            StepCount { visible: !card.face.openEnded; anchors.verticalCenter: parent.verticalCenter }
                        }
                        RideNumeral {
                            objectName: "overlayClock"
                            anchors.right: parent.right
                            text: card.face.clock || ""
                            size: 40
                            weight: Font.Bold
                            color: card.ink
                            flips: true
                            Accessible.name: card.face.timerSpoken || ""
                        }
                    }
                }

                RideOverlayProfile {
                    width: parent.width
                    snapshot: card.snapshot
                    face: card.face
                    drawingHeight: 30
                    showsTimes: false
                }

                Item {
                    objectName: "overlayBottom"
                    width: parent.width
                    height: 24
                    MessageRow {
                        visible: card.face.hasMessage === true
                        width: parent.width
                        anchors.verticalCenter: parent.verticalCenter
                        lines: 1
                    }
                    Row {
                        visible: card.face.hasMessage !== true
                        spacing: 14
                        anchors.verticalCenter: parent.verticalCenter
                        Sensor {
                            objectName: "overlayHeartRate"
                            large: false
                            symbol: "heart.fill"; tint: DarkDesk.pink; unit: "bpm"
                            value: card.face.heartRate || "\u2014"
                            spoken: card.face.heartRateSpoken || ""
                        }
                        Sensor {
                            objectName: "overlayCadence"
                            large: false
                            symbol: "arrow.triangle.2.circlepath"; tint: DarkDesk.blue; unit: "rpm"
                            value: card.face.cadence || "\u2014"
                            spoken: card.face.cadenceSpoken || ""
                        }
                    }
                    Row {
                        objectName: "overlayNext"
                        visible: card.face.hasMessage !== true && card.face.compactTrailing === "next"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 5
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "Next"; font: card.semibold(13); color: card.muted }
                        ZoneChip { anchors.verticalCenter: parent.verticalCenter; zone: card.face.nextZone ?? -1; label: card.face.nextZoneText || "\u2014" }
                        RideNumeral { objectName: "overlayNextTarget"; anchors.verticalCenter: parent.verticalCenter; text: card.face.nextTarget || ""; size: 13; weight: Font.DemiBold; color: card.ink }
                    }
                    RideNumeral {
                        objectName: "overlayRideLeft"
                        visible: card.face.hasMessage !== true && card.face.compactTrailing === "left"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.face.rideLeftText || ""
                        size: 13
                        weight: Font.DemiBold
                        color: card.muted
                        Accessible.name: card.face.rideLeftSpoken || ""
                    }
                }
            }
        }
    }
}
