pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The coach's read of the ride: a paragraph of claims whose backed phrases are underlined with
// dots and numbered, and one evidence card per claim. Pointing at a phrase or its card lights
// the seconds of the ride the claim speaks of on the page.
DeskRidePanel {
    id: panel

    required property RidePageHost host
    // The beta tag on the header, as the grid cell hands it down.
    property bool beta: false

    readonly property rideDebriefText debrief: { if (host) host.revision; return DeskRideCoachWidgets.debrief(host) }
    readonly property list<rideDebriefEvidence> cards: debrief.cards

    objectName: "ride.debrief"
    padding: 20
    implicitHeight: body.implicitHeight + 2 * padding

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader {
            title: qsTr("Debrief")
            beta: panel.beta
            DeskText {
                visible: text !== ""
                objectName: "ride.debriefBasis"
                textStyle: "secondary"; color: Desk.ink3
                text: panel.debrief.basis
            }
        }
        DeskFlow {
            id: paragraph
            objectName: "ride.debriefParagraph"
            width: body.width
            spacing: 0
            Repeater {
                model: panel.debrief.words
                DeskRideDebriefWord { host: panel.host }
            }
        }
        Item { width: 1; height: 18 }
        Row {
            id: evidence
            objectName: "ride.debriefEvidence"
            width: body.width
            spacing: 12
            readonly property real cardWidth: panel.cards.length > 0
                ? (width - spacing * (panel.cards.length - 1)) / panel.cards.length : 0
            Repeater {
                model: panel.cards
                DeskRideDebriefCard { host: panel.host; width: evidence.cardWidth }
            }
        }
        Item { width: 1; height: 14 }
        DeskText {
            objectName: "ride.debriefFootnote"
            width: body.width
            wrapMode: Text.WordWrap
            textStyle: "secondary"; color: Desk.ink3
            text: qsTr("Read by rules from your power, heart rate and cadence.")
        }
    }
}
