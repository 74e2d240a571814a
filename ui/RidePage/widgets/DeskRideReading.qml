pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A large number in ride numerals with its unit beside it on the same baseline: 1 pt apart for
// "%", 4 pt otherwise; the unit at half the number's size, at least 11 pt.
Row {
    id: reading

    property string number
    property string unit: ""
    property real size: 30
    property color color: Desk.ink

    spacing: unit === "%" ? 1 : 4

    RideNumeral {
        id: value
        objectName: "ride.readingNumber"
        text: reading.number
        size: reading.size
        weight: Font.Bold
        color: reading.color
    }
    FontMetrics { id: numberMetrics; font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), reading.size) }
    Text {
        visible: reading.unit !== ""
        objectName: "ride.readingUnit"
        // On the number's baseline.
        y: numberMetrics.ascent - baselineOffset
        text: reading.unit
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), Math.max(reading.size * 0.5, 11))
        color: Desk.ink2
    }
}
