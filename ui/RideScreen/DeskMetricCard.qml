pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The frame of every live card: caption with its symbol, a reading on a fixed baseline, the
// details when expanded, a status at the caption's right and a 5-point footer band.
Item {
    id: card

    // The card's ready values from the display model (title, shortTitle, symbol, color, value,
    // secondary, unit, showsUnit, missing, trailing, details, expanded, spoken, width).
    property var model: ({})
    property real valueSize: 34
    property color valueColor: DarkDesk.ink
    property color trailingColor: DarkDesk.ink2
    property alias status: statusSlot.data
    property alias footer: footerSlot.data

    readonly property bool hasValue: model.value !== undefined && model.value !== null
    readonly property bool hasSecondary: model.secondary !== undefined && model.secondary !== null
    readonly property bool showsDetails: !!model.expanded

    // The details open and close, and the card takes a new width, on the card row's spring.
    width: model.width || 150
    height: showsDetails ? 130 : 84
    Behavior on width { NumberAnimation { duration: TarvikMotion.cardRowDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.cardRowCurve } }
    Behavior on height { NumberAnimation { duration: TarvikMotion.cardRowDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.cardRowCurve } }
    // The details last shown: they stay while they fade away.
    property var shownDetails: []
    onShowsDetailsChanged: keepDetails()
    onModelChanged: keepDetails()
    function keepDetails() {
        if (showsDetails)
            shownDetails = model.details || []
    }

    function eyebrow(size) { return VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), size) }
    function tracked(f, spacing) { f.letterSpacing = spacing; return f }

    DeskGlass { dark: true; anchors.fill: parent; radius: 18 }

    // The card's own content keeps to the card while it springs; what a card lays over itself
    // (a warning's glow) may reach beyond it.
    Item {
        id: body
        anchors.fill: parent
        clip: true

        Column {
            x: 16; y: 12
            width: card.width - 32
            spacing: 0

            Row {
                id: caption
                height: 18
                width: parent.width
                spacing: 6
                Row {
                    id: label
                    spacing: 6
                    anchors.verticalCenter: parent.verticalCenter
                    Icon {
                        width: 15; height: 13
                        symbol: card.model.symbol || ""
                        size: 13
                        color: DarkDesk.standard(card.model.color || "orange")
                    }
                    Text {
                        id: title
                        objectName: "cardTitle"
                        readonly property string full: (card.model.title || "").toUpperCase()
                        readonly property string brief: (card.model.shortTitle || card.model.title || "").toUpperCase()
                        text: fullMetrics.width <= caption.width - statusSlot.width - 12 - 21 ? full : brief
                        textFormat: Text.PlainText
                        font: card.tracked(card.eyebrow(13), 0.7)
                        color: DarkDesk.ink2
                        elide: Text.ElideRight
                        width: Math.min(implicitWidth, caption.width - statusSlot.width - 12 - 21)
                        TextMetrics { id: fullMetrics; font: title.font; text: title.full }
                    }
                }
            }

            Item {
                id: readingArea
                width: parent.width
                height: 34
                // The line too long for the card (four-digit power and target beside their
                // difference) shrinks on its baseline, down to three quarters of its size.
                readonly property real naturalWidth: reading.implicitWidth + (trailing.visible ? 4 + trailing.implicitWidth : 0)
                readonly property real fit: naturalWidth > width && naturalWidth > 0 ? Math.max(0.75, width / naturalWidth) : 1
                objectName: "cardReadingArea"
                // The reading's baseline sits on the area's bottom edge.
                FontMetrics { id: valueMetrics; font: VelmoraFont.face("GeistMono-Bold", card.valueSize) }
                // Still too long at three quarters, the reading is cut before the trailing figure
                // rather than run into it; the cut is only sideways, well clear of the digits' roll.
                Item {
                    y: -20
                    width: trailing.visible ? Math.max(0, parent.width - (trailing.implicitWidth + 4) * readingArea.fit) : parent.width
                    height: parent.height + 40
                    clip: readingArea.naturalWidth * readingArea.fit > readingArea.width + 0.5
                Row {
                    id: reading
                    objectName: "cardReading"
                    y: readingArea.height + 20 - valueMetrics.ascent
                    width: readingArea.width
                    spacing: 4
                    transform: Scale { origin.y: valueMetrics.ascent; xScale: readingArea.fit; yScale: readingArea.fit }
                    // The fraction value/target in the display's own dark-scheme colours.
                    Row {
                        objectName: "cardFraction"
                        visible: card.hasValue && card.hasSecondary
                        spacing: 2
                        RideNumeral { objectName: "cardFractionValue"; flips: true; text: card.model.value || ""; size: card.valueSize; color: card.valueColor }
                        Text {
                            text: "/"
                            textFormat: Text.PlainText
                            font: VelmoraFont.face("Geist-Regular", card.valueSize * 0.5)
                            color: Qt.alpha(DarkDesk.ink2, 0.5)
                            y: valueMetrics.ascent - slashMetrics.ascent
                            FontMetrics { id: slashMetrics; font: VelmoraFont.face("Geist-Regular", card.valueSize * 0.5) }
                        }
                        RideNumeral {
                            objectName: "cardFractionTotal"
                            flips: true
                            text: card.model.secondary || ""
                            size: card.valueSize * 0.5
                            weight: Font.DemiBold
                            color: DarkDesk.ink2
                            y: valueMetrics.ascent - totalMetrics.ascent
                            FontMetrics { id: totalMetrics; font: VelmoraFont.face("GeistMono-SemiBold", card.valueSize * 0.5) }
                        }
                    }
                    RideNumeral {
                        objectName: "cardValue"
                        flips: true
                        visible: !(card.hasValue && card.hasSecondary)
                        text: card.hasValue ? card.model.value : "—"
                        size: card.valueSize
                        color: card.hasValue ? card.valueColor : DarkDesk.ink3
                    }
                    Text {
                        objectName: "cardUnit"
                        visible: card.hasValue ? (!card.hasSecondary || !!card.model.showsUnit) : true
                        text: card.hasValue ? (card.model.unit || "") : (card.model.missing || card.model.unit || "")
                        textFormat: Text.PlainText
                        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 15)
                        color: card.hasValue ? DarkDesk.ink2 : DarkDesk.ink3
                        y: valueMetrics.ascent - unitMetrics.ascent
                        FontMetrics { id: unitMetrics; font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 15) }
                    }
                }
                }
                RideNumeral {
                    id: trailing
                    objectName: "cardTrailing"
                    anchors.right: parent.right
                    y: parent.height - trailingMetrics.ascent
                    transform: Scale { origin.x: trailing.width; origin.y: trailingMetrics.ascent; xScale: readingArea.fit; yScale: readingArea.fit }
                    FontMetrics { id: trailingMetrics; font: VelmoraFont.face("GeistMono-Bold", 17) }
                    visible: card.hasValue && card.model.trailing !== undefined && card.model.trailing !== null
                    text: card.model.trailing || ""
                    size: 17
                    color: card.trailingColor
                }
            }

            Item { width: 1; height: 14 }

            Column {
                objectName: "cardDetails"
                visible: opacity > 0
                opacity: card.showsDetails ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: TarvikMotion.cardRowDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.cardRowCurve } }
                width: parent.width
                spacing: 8
                Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.12) }
                Row {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: card.shownDetails
                        Column {
                            id: detail
                            required property var modelData
                            required property int index
                            objectName: "cardDetail"
                            // No parent while the card goes with its ride's screen.
                            width: parent ? (parent.width - 8 * (card.shownDetails.length - 1)) / card.shownDetails.length : 0
                            spacing: 3
                            Text {
                                text: detail.modelData.label
                                textFormat: Text.PlainText
                                font: card.tracked(card.eyebrow(11), 0.7)
                                color: DarkDesk.ink2
                            }
                            RideNumeral { text: detail.modelData.value; size: 17; color: DarkDesk.ink }
                        }
                    }
                }
            }
        }

        Item {
            id: statusSlot
            x: card.width - 16 - width
            y: 12
            height: 18
            width: childrenRect.width
        }

        // The footer band along the whole bottom edge, cut to the card's rounded corners: a clip is
        // square in Qt Quick, so the band is drawn off screen and shown in one-point rows, each as
        // wide as the rounded shape is at its height.
        Item {
            id: footerSlot
            anchors.bottom: parent.bottom
            width: parent.width
            height: 5
        }
        Repeater {
            model: 5
            ShaderEffectSource {
                required property int index
                // How far the row's middle lies above the bottom edge, and how far the corner's
                // curve stands in from the sides there.
                readonly property real rise: footerSlot.height - index - 0.5
                readonly property real inset: 18 - Math.sqrt(18 * 18 - Math.pow(Math.max(18 - rise, 0), 2))
                objectName: "cardFooterRow"
                x: inset
                y: footerSlot.y + index
                width: Math.max(card.width - 2 * inset, 0)
                height: 1
                sourceItem: footerSlot
                sourceRect: Qt.rect(inset, index, width, 1)
                hideSource: true
                live: true
            }
        }
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: model.title || ""
    Accessible.description: model.spoken || ""
}
