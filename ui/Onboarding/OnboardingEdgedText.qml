pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// White text with the rider tag's edge, so it reads over any scenery: a near-black ring of eight
// copies 1.3 pt out, flattened and drawn at 60 %, over a close shadow 1 pt down and a wide soft
// one. The soft shadows are drawn as rings of copies, which every scene graph draws alike.
Item {
    id: edged

    property string text
    property real size: 13
    property int weight: Font.Bold
    // Digit runs in the mono face, the rest in the text face.
    property bool numeral: false

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    baselineOffset: face.textBaseline
    Accessible.ignored: true

    // An inline component cannot see this file's ids, so everything is handed in.
    component Face: Item {
        id: f
        property string value
        property real size
        property int weight
        property bool numeral
        property color ink
        readonly property real textBaseline: numeral ? metrics.ascent : plain.baselineOffset
        implicitWidth: numeral ? digits.implicitWidth : plain.implicitWidth
        implicitHeight: numeral ? digits.implicitHeight : plain.implicitHeight
        Text {
            id: plain
            visible: !f.numeral
            text: f.numeral ? "" : f.value
            textFormat: Text.PlainText
            color: f.ink
            font: VelmoraFont.face(VelmoraFont.name(f.weight, false), f.size)
        }
        RideNumeral { id: digits; visible: f.numeral; text: f.numeral ? f.value : ""; size: f.size; weight: f.weight; color: f.ink }
        FontMetrics { id: metrics; font: VelmoraFont.face(VelmoraFont.name(f.weight, false), f.size) }
    }

    // The wide soft shadow: black at 30 % about 4 pt round the text.
    Item {
        opacity: 0.3
        layer.enabled: true
        width: edged.width
        height: edged.height
        Repeater {
            model: 8
            Face {
                required property int index
                x: 3 * Math.cos(index * Math.PI / 4); y: 3 * Math.sin(index * Math.PI / 4)
                value: edged.text; size: edged.size; weight: edged.weight; numeral: edged.numeral; ink: "black"
            }
        }
    }
    // The close shadow: black at 55 %, 1 pt down.
    Face { y: 1; opacity: 0.55; value: edged.text; size: edged.size; weight: edged.weight; numeral: edged.numeral; ink: "black" }
    // The outline.
    Item {
        objectName: "riderTagOutline"
        opacity: 0.6
        layer.enabled: true
        width: edged.width
        height: edged.height
        Repeater {
            model: 8
            Face {
                required property int index
                x: 1.3 * Math.cos(index * Math.PI / 4); y: 1.3 * Math.sin(index * Math.PI / 4)
                value: edged.text; size: edged.size; weight: edged.weight; numeral: edged.numeral; ink: Qt.rgba(8 / 255, 9 / 255, 12 / 255, 1)
            }
        }
    }
    Face { id: face; value: edged.text; size: edged.size; weight: edged.weight; numeral: edged.numeral; ink: "white" }
}
