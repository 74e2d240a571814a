pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The evidence behind one debrief claim: its number, the figure and what it measures, and a
// spark of the repeats or of the faded step. Pointing at it lights the claim's seconds.
Rectangle {
    id: card

    required property rideDebriefEvidence modelData
    required property RidePageHost host

    objectName: "ride.debriefCard." + modelData.id
    implicitHeight: Math.max(figures.implicitHeight, 30) + 28
    radius: 12
    color: KitColors.withOpacity(Desk.panel2, 0.7)
    Accessible.role: Accessible.StaticText
    Accessible.name: modelData.figure + ", " + modelData.caption

    Row {
        x: 14; y: 14
        width: card.width - 28
        spacing: 12
        Rectangle {
            width: 20; height: 20; radius: 10
            color: "transparent"
            border.width: 1
            border.color: KitColors.withOpacity(Desk.sun, 0.6)
            Text {
                anchors.centerIn: parent
                text: String(card.modelData.id)
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 11)
                color: Desk.sun
            }
        }
        Column {
            id: figures
            spacing: 3
            width: parent.width - 32 - (spark.visible ? 72 + 12 : 0)
            RideNumeral { objectName: "ride.debriefFigure"; text: card.modelData.figure; size: 14; weight: Font.Bold; color: Desk.ink }
            DeskText {
                objectName: "ride.debriefCaption"
                width: parent.width
                wrapMode: Text.WordWrap
                textStyle: "secondary"; color: Desk.ink2
                text: card.modelData.caption
            }
        }
        Item {
            id: spark
            visible: card.modelData.spark !== ""
            width: 72; height: 30
            DeskRideTrendSpark {
                visible: card.modelData.spark === "trend"
                anchors.fill: parent
                points: card.modelData.trend
            }
            DeskLoader {
                active: card.modelData.spark === "fade"
                anchors.fill: parent
                sourceComponent: DeskRideStepSpark { host: card.host; start: card.modelData.stepStart }
            }
        }
    }
    HoverHandler {
        onHoveredChanged: hovered ? DeskRideCoachWidgets.enterClaim(card.host, card.modelData.id)
                                  : DeskRideCoachWidgets.leaveClaim(card.host)
    }
}
