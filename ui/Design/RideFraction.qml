import QtQuick
import Tarvik.Design

// "value / total" on one baseline, 3 pt apart: the value bold in `valueColor`, the slash and
// the total smaller in the muted colour. A changed value or total rolls its digits in.
Item {
    id: fraction

    property string value
    property string total
    property real size: 20
    property real totalSize: 14
    property color valueColor: VelmoraPalette.ink
    // The appearance the muted slash and total are drawn in; a screen that is always dark says so.
    property bool dark: Appearance.dark
    readonly property color mutedColor: dark ? DarkDesk.paletteMuted : VelmoraPalette.muted

    implicitWidth: valuePart.implicitWidth + 3 + slash.implicitWidth + 3 + totalPart.implicitWidth
    implicitHeight: Math.max(valuePart.implicitHeight, slash.implicitHeight, totalPart.implicitHeight)
    baselineOffset: valuePart.y + valueText.baselineOffset

    RideNumeral {
        id: valuePart
        objectName: "fractionValue"
        y: fraction.implicitHeight - height
        text: fraction.value
        flips: true
        size: fraction.size
        weight: Font.Bold
        color: fraction.valueColor
        Text { id: valueText; visible: false; textFormat: Text.PlainText; font: VelmoraFont.face("Geist-Bold", fraction.size); text: "0" }
    }
    Text {
        id: slash
        objectName: "fractionSlash"
        anchors.left: valuePart.right
        anchors.leftMargin: 3
        y: valuePart.y + valueText.baselineOffset - baselineOffset
        text: "/"
        textFormat: Text.PlainText
        font: VelmoraFont.face("Geist-Regular", fraction.totalSize)
        color: KitColors.withOpacity(fraction.mutedColor, 0.5)
    }
    RideNumeral {
        id: totalPart
        objectName: "fractionTotal"
        anchors.left: slash.right
        anchors.leftMargin: 3
        y: slash.y
        text: fraction.total
        flips: true
        size: fraction.totalSize
        weight: Font.DemiBold
        color: fraction.mutedColor
    }
}
