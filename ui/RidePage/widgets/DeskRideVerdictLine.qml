pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// How a workout ride went, in one line: the mark (check when every interval was on target, else
// minus), the verdict's sentence and one chip per fact; hovering a chip lights the fact's
// seconds on the page and pins its second.
Item {
    id: line

    required property RidePageHost host

    readonly property rideVerdict verdict: { if (host) host.revision; return DeskRideSummaryWidgets.verdict(host) }
    readonly property color markInk: verdict.allOnTarget ? DeskRideInk.ok : DeskRideInk.warning

    objectName: "ride.verdict"
    implicitHeight: Math.max(mark.height, sentence.implicitHeight, chips.implicitHeight) + 8

    Rectangle {
        id: mark
        objectName: "ride.verdictMark"
        x: 0
        y: (line.height - height) / 2
        width: 30; height: 30; radius: 15
        color: KitColors.withOpacity(line.markInk, 0.16)
        property string icon: line.verdict.allOnTarget ? "check" : "minus"
        Icon { anchors.centerIn: parent; name: mark.icon; size: 15; width: 15; height: 15; color: line.markInk }
    }
    Text {
        id: sentence
        objectName: "ride.verdictSentence"
        x: mark.width + 14
        y: (line.height - height) / 2
        text: line.verdict.sentence
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 20)
        color: Desk.ink
    }
    DeskFlow {
        id: chips
        x: sentence.x + sentence.implicitWidth + 14
        y: (line.height - height) / 2
        width: Math.max(0, line.width - x)
        spacing: 10
        Repeater {
            model: line.verdict.facts
            DeskRideFactChip {
                required property rideVerdictFact modelData
                fact: modelData
                host: line.host
            }
        }
    }
}
