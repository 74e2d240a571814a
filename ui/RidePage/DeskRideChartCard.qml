pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// The hover card of a painted chart, from the card the chart hands over: placed at its x and y
// beside the pointer, with an optional title, a zone chip and band, the rows and a gap sentence.
DeskRideHoverCard {
    id: chartCard

    required property var card

    visible: card.x !== undefined
    x: card.x !== undefined ? card.x : 0
    y: card.y !== undefined ? card.y : 0
    width: 220

    DeskText {
        visible: text !== ""
        objectName: "ride.cardTitle"
        textStyle: "label"
        color: Desk.ink
        text: chartCard.card.title || ""
    }
    Row {
        visible: chartCard.card.range !== undefined
        spacing: 7
        Text {
            visible: chartCard.card.chip !== undefined
            objectName: "ride.cardChip"
            anchors.verticalCenter: parent.verticalCenter
            text: chartCard.card.chip || ""
            textFormat: Text.PlainText
            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 12)
            color: chartCard.card.chipColor || Desk.ink
        }
        RideNumeral {
            objectName: "ride.cardRange"
            anchors.verticalCenter: parent.verticalCenter
            text: chartCard.card.range || ""
            size: 13
            weight: Font.DemiBold
            color: Desk.ink
        }
    }
    Repeater {
        model: chartCard.card.rows || []
        DeskRideHoverRow {
            required property var modelData
            objectName: "ride.cardRow"
            color: modelData.color
            label: modelData.label
            value: modelData.value
        }
    }
    DeskText {
        visible: chartCard.card.gap !== undefined
        objectName: "ride.cardGap"
        textStyle: "secondary"
        color: chartCard.card.gapColor || Desk.ink3
        text: chartCard.card.gap || ""
    }
}
