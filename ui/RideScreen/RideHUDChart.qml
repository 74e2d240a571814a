pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The chart band's header under the workout profile: the elapsed and remaining clocks, or the
// values at the scrubbed moment while the rider scrubs.
Item {
    id: chart

    property RideHUDModel hud
    readonly property bool scrubbing: hud ? hud.scrubTime !== undefined && hud.scrubTime !== null : false

    objectName: "ride.chart"
    height: 26

    Item {
        anchors.fill: parent
        visible: !chart.scrubbing
        RideNumeral {
            objectName: "ride.elapsedTime"
            anchors.verticalCenter: parent.verticalCenter
            text: chart.hud ? chart.hud.elapsedText : ""
            size: 20
            color: DarkDesk.ink
            Accessible.name: "Elapsed, " + text
        }
        RideNumeral {
            objectName: "ride.remainingTime"
            visible: chart.hud ? !chart.hud.openEnded : false
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: chart.hud ? chart.hud.remainingText : ""
            size: 20
            color: DarkDesk.ink2
            Accessible.name: "Remaining, " + text.substring(1)
        }
    }

    ChartScrubReadout {
        objectName: "ride.profile.scrub"
        visible: chart.scrubbing
        anchors.fill: parent
        time: chart.hud && chart.scrubbing ? chart.hud.scrub.time : ""
        fixedSize: 20
        items: {
            if (!chart.hud || !chart.scrubbing)
                return []
            const rows = chart.hud.scrub.items || []
            return rows.map(row => ({
                label: row.label,
                value: row.value,
                color: row.tint === "power" ? "white"
                     : row.tint === "heartRate" ? VelmoraPalette.heartRate
                     : row.tint === "zone" ? DarkDesk.zone(row.zoneSlot) : DarkDesk.ink3
            }))
        }
    }
}
