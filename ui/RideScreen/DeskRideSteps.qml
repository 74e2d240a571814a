pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The interval card: the workout's name with "step n of m", the current step large with its
// gliding progress bar and time left, the next four steps in fading rows and a "more" line.
Item {
    id: stepsCard

    property RideHUDModel hud

    // The bar fills a fraction of a pixel a frame: its edge stands on the screen's pixel grid,
    // where drawing puts it anyway, so a frame that does not move it visibly redraws nothing.
    function onPixels(v) {
        const q = Screen.devicePixelRatio * (hud ? hud.textScale : 1)
        return Math.round(v * q) / q
    }
    readonly property var card: hud ? hud.steps : ({})
    readonly property var current: card.current || null

    function face(weight, size) { return VelmoraFont.face(VelmoraFont.name(weight, false), size) }

    objectName: "ride.intervalCard"
    visible: !!card.present
    implicitWidth: 300
    implicitHeight: body.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: card.title || ""

    DeskGlass { dark: true; anchors.fill: parent; radius: 20 }

    Column {
        id: body
        width: parent.width
        bottomPadding: 6

        // Header: the workout's name and the step fraction.
        Item {
            width: parent.width
            height: 18 + 12 + 10
            Text {
                objectName: "stepsTitle"
                x: 16; y: 12
                width: parent.width - 32 - fraction.width - 12
                height: 18
                verticalAlignment: Text.AlignVCenter
                text: stepsCard.card.title || ""
                textFormat: Text.PlainText
                font: stepsCard.face(Font.DemiBold, 17)
                color: DarkDesk.ink
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            RideFraction {
                id: fraction
                objectName: "stepsFraction"
                anchors.right: parent.right
                anchors.rightMargin: 16
                y: 12 + (18 - height) / 2
                value: stepsCard.card.value || "0"
                total: stepsCard.card.total || "0"
                size: 17
                totalSize: 15
                valueColor: DarkDesk.ink
                dark: true
                Accessible.role: Accessible.StaticText
                Accessible.name: stepsCard.card.spoken || ""
            }
        }

        // The current step.
        Item {
            id: currentStep
            objectName: "stepsCurrent"
            visible: stepsCard.current !== null
            width: parent.width
            height: visible ? currentCard.height + 4 : 0
            readonly property color tint: stepsCard.current && !stepsCard.current.free
                                          ? DarkDesk.zone(stepsCard.current.zoneSlot) : DarkDesk.ink3
            Rectangle {
                id: currentCard
                x: 6
                width: parent.width - 12
                height: currentRow.height + 20
                radius: 14
                color: Qt.rgba(0, 0, 0, 0.4)
                Rectangle { anchors.fill: parent; radius: 14; color: currentStep.tint; opacity: 0.3 }
                Row {
                    id: currentRow
                    x: 10; y: 10
                    width: parent.width - 20
                    spacing: 12
                    DeskZoneBlock {
                        objectName: "stepsCurrentChip"
                        width: 36
                        height: currentColumn.height
                        large: true
                        slot: stepsCard.current ? stepsCard.current.zoneSlot : undefined
                        text: stepsCard.current ? stepsCard.current.zoneText : "—"
                    }
                    Column {
                        id: currentColumn
                        width: parent.width - 36 - 12
                        spacing: 8
                        Item {
                            width: parent.width
                            height: lengthText.implicitHeight
                            RideNumeral {
                                id: lengthText
                                objectName: "stepsCurrentLength"
                                text: stepsCard.current ? stepsCard.current.length : ""
                                size: 17; weight: Font.DemiBold; color: DarkDesk.ink
                            }
                            Row {
                                anchors.right: parent.right
                                spacing: 10
                                RideNumeral {
                                    objectName: "stepsCurrentTarget"
                                    text: stepsCard.current ? stepsCard.current.target : ""
                                    size: 17; weight: Font.Bold; color: DarkDesk.ink
                                }
                                RideNumeral {
                                    objectName: "stepsCurrentCadence"
                                    visible: !!(stepsCard.current && stepsCard.current.cadence)
                                    text: stepsCard.current && stepsCard.current.cadence ? stepsCard.current.cadence : ""
                                    size: 17; weight: Font.DemiBold; color: DarkDesk.ink2
                                }
                            }
                        }
                        // The bar fills with the gliding time; the clock changes with the ride's seconds.
                        Item {
                            objectName: "stepsProgress"
                            width: parent.width
                            height: 38
                            Accessible.role: Accessible.ProgressBar
                            Accessible.name: stepsCard.current ? stepsCard.current.timeLeftSpoken : ""
                            Rectangle { anchors.fill: parent; radius: 8; color: Qt.rgba(1, 1, 1, 0.12) }
                            Item {
                                objectName: "stepsProgressFill"
                                width: stepsCard.onPixels(parent.width * (stepsCard.hud ? stepsCard.hud.stepProgress : 0))
                                height: parent.height
                                clip: true
                                Rectangle {
                                    width: parent.parent.width
                                    height: parent.height
                                    radius: 8
                                    color: currentStep.tint
                                }
                            }
                            RideNumeral {
                                objectName: "stepsTimeLeft"
                                x: 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: stepsCard.current ? stepsCard.current.timeLeft : ""
                                size: 26; weight: Font.Bold; color: DarkDesk.ink
                            }
                        }
                    }
                }
            }
        }

        // The next steps, fading row by row.
        Repeater {
            model: stepsCard.card.rows || []
            Item {
                id: stepRow
                required property rideHUDStep modelData
                required property int index
                objectName: "stepsRow"
                width: body.width
                height: 36
                opacity: 1 - 0.1 * index
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.spoken
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    DeskZoneBlock {
                        width: 36; height: 26
                        slot: stepRow.modelData.zoneSlot
                        text: stepRow.modelData.zoneText
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Item {
                        width: 76; height: 26
                        RideNumeral {
                            anchors.verticalCenter: parent.verticalCenter
                            text: stepRow.modelData.length
                            size: 15; weight: Font.Medium; color: DarkDesk.ink
                        }
                    }
                    RideNumeral {
                        anchors.verticalCenter: parent.verticalCenter
                        text: stepRow.modelData.target
                        size: 15; weight: Font.DemiBold; color: DarkDesk.ink
                    }
                }
                RideNumeral {
                    visible: !!stepRow.modelData.cadence
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: stepRow.modelData.cadence || ""
                    size: 15; weight: Font.DemiBold; color: DarkDesk.ink2
                }
            }
        }

        Text {
            objectName: "stepsMore"
            visible: !!stepsCard.card.more
            leftPadding: 16; rightPadding: 16; topPadding: 8; bottomPadding: 8
            text: stepsCard.card.more || ""
            textFormat: Text.PlainText
            font: stepsCard.face(Font.Medium, 13)
            color: DarkDesk.ink3
        }
    }
}
