pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// A stat card: one metric with its unit, its zone chip or a silent-monitor alert.
DeskMetricCard {
    id: stat

    objectName: "ride.card." + (model.metric || "")
    valueSize: 34
    valueColor: model.warning ? DarkDesk.warning : DarkDesk.ink

    status: Row {
        height: 18
        Icon {
            objectName: "statAlert"
            visible: !!stat.model.alert
            name: "alert"
            size: 15
            width: 15
            height: 15
            anchors.verticalCenter: parent.verticalCenter
            color: DarkDesk.warning
        }
        DeskZoneChip {
            objectName: "statZone"
            visible: !stat.model.alert && stat.model.zone !== undefined && stat.model.zone !== null
            slot: stat.model.zoneSlot
            text: stat.model.zoneText || "—"
            size: 13
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    AttentionPulse {
        anchors.fill: parent
        active: !!stat.model.alert
        color: DarkDesk.warning
        radius: 18
    }
}
