import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// A ride number as a card: the kind's icon tile and title, the value in the mono face with its
// unit, and an optional detail line; in three sizes. Optional texts are undefined when absent.
Item {
    id: card

    // "duration", "power", "heartRate", "cadence", "speed", "distance", "trainingStress",
    // "intensity".
    required property string kind
    // The formatted number; the em dash means no value.
    required property string value
    property var title: undefined
    property var unit: undefined
    property var detail: undefined
    property var detailSymbol: undefined
    // Shown instead of `detail` when given (the line still shows only with `detail`).
    property var detailText: undefined
    property var badge: undefined
    // "compact", "standard" or "hero".
    property string prominence: "standard"
    property var color: undefined
    property bool warning: false
    property bool fillsHeight: false
    property bool showsSurface: true

    readonly property bool hasDetail: detail !== undefined && detail !== null
    readonly property var layout: KitMetricCards.layout(KitMetricCards.prominenceNamed(prominence), hasDetail)
    readonly property color tint: KitMetricCards.tint(KitMetricCards.kindNamed(kind), color, warning, Appearance.dark)
    readonly property var displayUnit: unit !== undefined ? unit : KitMetricCards.unit(KitMetricCards.kindNamed(kind))
    readonly property string shownTitle: title !== undefined ? title : KitMetricCards.title(KitMetricCards.kindNamed(kind))

    implicitWidth: content.implicitWidth + 2 * layout.padding
    implicitHeight: Math.max(layout.minimumHeight, content.implicitHeight + 2 * layout.padding)
    Layout.fillWidth: true
    Layout.fillHeight: fillsHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: KitMetricCards.label(KitMetricCards.kindNamed(kind), value, title, unit, detail, detailSymbol, badge)

    VelmoraCard {
        objectName: "metricSurface"
        anchors.fill: parent
        visible: card.showsSurface
        cornerRadius: 18
        tint: KitColors.withOpacity(card.tint, 0.08)
    }

    ColumnLayout {
        id: content
        x: card.layout.padding
        y: card.layout.padding
        width: card.width - 2 * card.layout.padding
        spacing: card.layout.spacing

        RowLayout {
            spacing: 7
            Layout.fillWidth: true

            VelmoraIconTile {
                objectName: "metricTile"
                symbol: KitMetricCards.symbol(KitMetricCards.kindNamed(card.kind))
                color: card.tint
                size: card.layout.iconTileSize
            }
            Text {
                objectName: "metricTitle"
                Layout.fillWidth: card.badge !== undefined
                text: card.shownTitle
                textFormat: Text.PlainText
                font: card.layout.titleFont
                color: VelmoraPalette.muted
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(13 * 0.75)
            }
            VelmoraZoneBadge {
                objectName: "metricBadge"
                visible: card.badge !== undefined
                text: card.badge !== undefined ? card.badge : ""
                color: card.tint
            }
        }

        Item {
            Layout.fillWidth: true
            implicitWidth: valueText.implicitWidth + (unitText.visible ? 4 + unitText.implicitWidth : 0)
            implicitHeight: valueText.implicitHeight

            NumericFlipText {
                id: valueText
                objectName: "metricValue"
                width: Math.min(implicitWidth, parent.width - (unitText.visible ? 4 + unitText.implicitWidth : 0))
                text: card.value
                font: card.layout.valueFont
                color: VelmoraPalette.ink
                minimumScale: 0.65
                elide: Text.ElideRight
            }
            Text {
                id: unitText
                objectName: "metricUnit"
                anchors.left: valueText.right
                anchors.leftMargin: 4
                anchors.baseline: valueText.baseline
                visible: card.displayUnit !== undefined && card.displayUnit !== ""
                text: visible ? card.displayUnit : ""
                textFormat: Text.PlainText
                font: card.layout.unitFont
                color: VelmoraPalette.muted
            }
        }

        RowLayout {
            objectName: "metricDetail"
            visible: card.hasDetail
            Layout.fillWidth: true
            spacing: 4
            Icon {
                visible: card.detailSymbol !== undefined
                symbol: card.detailSymbol !== undefined ? card.detailSymbol : ""
                size: card.layout.detailSymbolSize
                color: detailLine.color
            }
            // One line that shrinks to three quarters of its size before it is cut.
            Text {
                id: detailLine
                objectName: "metricDetailText"
                Layout.fillWidth: true
                text: card.detailText !== undefined ? card.detailText : (card.hasDetail ? card.detail : "")
                textFormat: Text.PlainText
                font: KitMetricCards.detailFont(card.warning)
                color: card.warning ? KitColors.standard(KitColors.Orange, Appearance.dark) : VelmoraPalette.muted
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize * 0.75)
            }
        }
    }
}
