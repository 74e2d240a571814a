pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Library

// The card's four-step effort gauge: as many slanted pips filled in the effort's colour as the
// level is high (easy one, very hard four).
Row {
    id: pips

    // 0 easy … 3 very hard.
    property int level: 0
    property string label: ""

    spacing: 3
    Accessible.name: label
    Repeater {
        model: 4
        delegate: Rectangle {
            required property int index
            width: 9
            height: 12
            radius: 1.5
            color: index <= pips.level ? DeskLibraryColors.effort(pips.level, Appearance.dark) : Desk.dayPip
            transform: Matrix4x4 { matrix: Qt.matrix4x4(1, -0.32, 0, 1.9, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1) }
        }
    }
}
