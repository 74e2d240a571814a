pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen

// The card row: the power card between two stat cards, or alone when narrow; a secondary
// click on any card opens its menu (swap the metric, the power smoothing, reset).
Item {
    id: cardRow

    property RideHUDModel hud

    readonly property var row: hud ? hud.cardRow : ({})
    readonly property var stats: hud ? hud.statCards : []

    objectName: "ride.cardRow"
    width: row.width || 300
    height: layout.height
    // The height the row springs to: its place for the emote strip is measured from this, so
    // the strip moves once, not along with the spring under the rider's pointer.
    readonly property real settledHeight: row.expanded ? 130 : 84

    Row {
        id: layout
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        // A side card coming or going moves the others on the card row's spring.
        move: Transition {
            NumberAnimation { properties: "x"; duration: TarvikMotion.cardRowDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.cardRowCurve }
        }
        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: TarvikMotion.cardRowDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.cardRowCurve }
        }

        DeskStatCard {
            visible: cardRow.stats.length > 0
            model: cardRow.stats.length > 0 ? cardRow.stats[0] : ({})
            CardMenuArea { hud: cardRow.hud; card: 0 }
        }
        DeskPowerCard {
            model: cardRow.hud ? cardRow.hud.powerCard : ({})
            CardMenuArea { hud: cardRow.hud; card: -1 }
        }
        DeskStatCard {
            visible: cardRow.stats.length > 1
            model: cardRow.stats.length > 1 ? cardRow.stats[1] : ({})
            CardMenuArea { hud: cardRow.hud; card: 1 }
        }
    }
}
