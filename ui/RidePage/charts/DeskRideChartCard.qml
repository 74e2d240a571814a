pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The hover card of a painted chart, from the card the chart hands over: placed at its x and y
// beside the pointer, with an optional title, a zone chip and band, the rows and a gap sentence.
DeskRideHoverCard {
    id: chartCard

    required property rideChartHover card

    visible: card.shown
    x: card.x
    wantedY: card.y
    width: 220

    DeskText {
        visible: text !== ""
        objectName: "ride.cardTitle"
        textStyle: "label"
        color: Desk.ink
        text: chartCard.card.title
    }
    Row {
        visible: chartCard.card.range !== ""
        spacing: 7
        Text {
            visible: chartCard.card.chip !== ""
            objectName: "ride.cardChip"
            anchors.verticalCenter: parent.verticalCenter
            text: chartCard.card.chip
            textFormat: Text.PlainText
            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 12)
            color: chartCard.card.chip !== "" ? chartCard.card.chipColor : Desk.ink
        }
        RideNumeral {
            objectName: "ride.cardRange"
            anchors.verticalCenter: parent.verticalCenter
            text: chartCard.card.range
            size: 13
            weight: Font.DemiBold
            color: Desk.ink
        }
    }
    Repeater {
        model: chartCard.card.rows
        DeskRideHoverRow {
            required property rideHoverLine modelData
            objectName: "ride.cardRow"
            color: modelData.keyed ? modelData.color : undefined
            label: modelData.label
            value: modelData.value
        }
    }
    DeskText {
        visible: chartCard.card.gap !== ""
        objectName: "ride.cardGap"
        textStyle: "secondary"
        color: chartCard.card.gap !== "" ? chartCard.card.gapColor : Desk.ink3
        text: chartCard.card.gap
    }
}
