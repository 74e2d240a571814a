pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// One fact of the verdict line: a dot in the fact's tone, the lead, the figure in ride numerals
// and the trail, on a capsule; the warning tone colours all its text and its border.
Rectangle {
    id: chip

    required property rideVerdictFact fact
    required property RidePageHost host
    readonly property bool warning: fact.tone === "warning"
    readonly property color dotInk: fact.tone === "warning" ? DeskRideInk.warning
                                  : fact.tone === "heartRate" ? DeskRideInk.heartRate : DeskRideInk.ok
    readonly property color textInk: warning ? DeskRideInk.warning : Desk.ink2
    readonly property color figureInk: warning ? DeskRideInk.warning : Desk.ink

    objectName: "ride.factChip." + fact.id
    implicitHeight: 32
    implicitWidth: row.implicitWidth + 24
    radius: 16
    color: hover.hovered ? Desk.panel2 : Desk.panel
    border.width: 1
    border.color: warning ? KitColors.withOpacity(DeskRideInk.warning, 0.25) : Desk.line
    Accessible.role: Accessible.StaticText
    Accessible.name: (fact.lead !== "" ? fact.lead + " " : "") + fact.figure + " " + fact.trail

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: chip.dotInk }
        DeskText {
            visible: chip.fact.lead !== ""
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "body"; color: chip.textInk; text: chip.fact.lead
        }
        RideNumeral {
            objectName: "ride.factFigure"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.fact.figure; size: 13; color: chip.figureInk
        }
        DeskText {
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "body"; color: chip.textInk; text: chip.fact.trail
        }
    }
    HoverHandler {
        id: hover
        onHoveredChanged: {
            if (hovered)
                DeskRideSummaryWidgets.enterFact(chip.host, chip.fact.id)
            else
                DeskRideSummaryWidgets.leaveFact(chip.host)
        }
    }
}
