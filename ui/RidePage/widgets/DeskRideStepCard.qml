pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// One interval: its title and length, the average power against the target with the share of
// it, the power through the step over its target line, heart rate and cadence, and the fade at
// its end. Lit while its step is highlighted on the page.
Rectangle {
    id: card

    required property RidePageHost host
    required property rideStepRow step
    property bool lit: false

    objectName: "ride.stepCard." + step.start
    radius: 12
    color: KitColors.withOpacity(Desk.panel2, lit ? 1 : 0.6)
    border.width: 1
    border.color: lit ? Desk.line2 : "transparent"
    implicitHeight: column.implicitHeight + 32
    Accessible.role: Accessible.StaticText
    // Everything the card shows, in its order, as one element.
    Accessible.name: DeskRideWidgets.spoken([step.title, step.time, (step.power !== "" ? step.power : "\u2014") + " W",
                                             step.target !== "" ? qsTr("of %1 W").arg(step.target) : "",
                                             step.share >= 0 ? Math.round(step.share * 100) + "%" : "",
                                             step.heartRate !== "" ? step.heartRate + " bpm" : "",
                                             step.cadence !== "" ? step.cadence + " rpm" : "", step.fade])

    Column {
        id: column
        x: 16; y: 16
        width: card.width - 32
        spacing: 10
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, length.implicitHeight)
            DeskText { id: titleText; textStyle: "label"; color: Desk.ink; text: card.step.title }
            RideNumeral { id: length; anchors.right: parent.right; text: card.step.time; size: 13; weight: Font.DemiBold; color: Desk.ink2 }
        }
        Item {
            width: parent.width
            height: reading.implicitHeight
            Row {
                spacing: 6
                DeskRideReading {
                    id: reading
                    objectName: "ride.stepCardPower"
                    number: card.step.power !== "" ? card.step.power : "\u2014"
                    unit: "W"
                    size: 28
                    color: Desk.ink
                }
                DeskText {
                    visible: card.step.target !== ""
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 4
                    textStyle: "body"; color: Desk.ink2
                    text: qsTr("of %1 W").arg(card.step.target)
                }
            }
            DeskRideTargetShare {
                visible: card.step.share >= 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                fraction: card.step.share
                size: 13
            }
        }
        DeskRideStepSpark {
            host: card.host
            start: card.step.start
            width: parent.width
            height: 44
        }
        Row {
            spacing: 16
            height: 16
            Row {
                visible: card.step.heartRate !== ""
                spacing: 5
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "heart-fill"; size: 11; width: 11; height: 11; color: KitColors.standard(KitColors.Pink, Appearance.dark) }
                RideNumeral { anchors.verticalCenter: parent.verticalCenter; text: card.step.heartRate + " bpm"; size: 12; weight: Font.Medium; color: Desk.ink2 }
            }
            Row {
                visible: card.step.cadence !== ""
                spacing: 5
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "cadence"; size: 11; width: 11; height: 11; color: KitColors.standard(KitColors.Blue, Appearance.dark) }
                RideNumeral { anchors.verticalCenter: parent.verticalCenter; text: card.step.cadence + " rpm"; size: 12; weight: Font.Medium; color: Desk.ink2 }
            }
        }
        Text {
            objectName: "ride.stepFade"
            text: card.step.fade !== "" ? card.step.fade : " "
            textFormat: Text.PlainText
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 12)
            color: DeskRideInk.warning
        }
    }
    HoverHandler {
        onHoveredChanged: hovered ? DeskRideStepsWidgets.enterStep(card.host, card.step.start, card.step.end)
                                  : DeskRideStepsWidgets.leaveStep(card.host, card.step.start, card.step.end)
    }
}
