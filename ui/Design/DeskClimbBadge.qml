import QtQuick
import Tarvik.Design

// A climb category badge: its label on the category colour, `height` high.
Rectangle {
    id: badge
    // 0 Cat 4, 1 Cat 3, 2 Cat 2, 3 Cat 1, 4 HC.
    required property int category
    required property string label
    property real badgeHeight: 18

    readonly property var fills: ["#73BF7A", "#EDC94D", "#F2943D", "#E35445", "#942933"]
    height: badgeHeight
    width: text.implicitWidth + badgeHeight * 0.66
    radius: badgeHeight * 0.3
    color: fills[Math.max(0, Math.min(4, category))]
    Accessible.role: Accessible.StaticText
    Accessible.name: "Category " + label

    Text {
        id: text
        // The badge says it.
        Accessible.ignored: true
        anchors.centerIn: parent
        text: badge.label
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), badge.badgeHeight * 0.62)
        color: badge.category >= 3 ? "white" : Qt.rgba(0, 0, 0, 0.82)
    }
}
