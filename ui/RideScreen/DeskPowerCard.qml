pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The power card: power against the target, the difference, the mode and zone, and a gauge or
// the zone strip along its bottom edge.
DeskMetricCard {
    id: powerCard

    objectName: "ride.powerCard"
    valueSize: 44
    valueColor: DarkDesk.ink
    trailingColor: DarkDesk.tone(model.tone || "neutral")

    status: Row {
        spacing: 8
        height: 18
        RideNumeral {
            objectName: "powerMode"
            visible: (powerCard.model.mode || "") !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: powerCard.model.mode || ""
            size: 13
            weight: Font.DemiBold
            color: DarkDesk.ink2
            ToolTipArea { text: powerCard.model.modeHelp || "" }
        }
        DeskZoneChip {
            objectName: "powerZone"
            visible: powerCard.model.zone !== undefined && powerCard.model.zone !== null
            anchors.verticalCenter: parent.verticalCenter
            slot: powerCard.model.zoneSlot
            text: powerCard.model.zoneText || "—"
        }
    }

    footer: [
        Item {
            objectName: "powerGauge"
            visible: powerCard.model.footer === "gauge"
            anchors.fill: parent
            Accessible.ignored: true
            Rectangle { anchors.fill: parent; color: Qt.rgba(1, 1, 1, 0.2) }
            Rectangle {
                width: parent.width * 0.2; height: parent.height
                x: (parent.width - width) / 2
                color: DarkDesk.success; opacity: 0.65
            }
            Rectangle {
                objectName: "powerGaugeMarker"
                readonly property bool present: powerCard.model.gauge !== undefined && powerCard.model.gauge !== null
                visible: present
                width: 5; height: parent.height; radius: 2
                color: DarkDesk.tone(powerCard.model.tone || "neutral")
                x: present ? Math.min(parent.width - 5, Math.max(parent.width * powerCard.model.gauge - 2.5, 0)) : 0
                Behavior on x { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            }
        },
        DeskZoneStrip {
            objectName: "powerStrip"
            visible: powerCard.model.footer !== "gauge"
            anchors.fill: parent
            opacities: powerCard.model.zoneOpacities || []
        }
    ]
}
