pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// One word of the debrief: in ride numerals, dot-underlined when it belongs to a backed phrase,
// the claim's raised number after the phrase's last word, its punctuation and one space.
Row {
    id: word

    required property rideDebriefToken modelData
    required property RidePageHost host

    objectName: modelData.linked ? "ride.debriefLink" : "ride.debriefWord"
    property string text: modelData.text + modelData.mark + modelData.suffix
    topPadding: 3
    bottomPadding: 3

    Item {
        implicitWidth: numeral.implicitWidth
        implicitHeight: numeral.implicitHeight
        RideNumeral { id: numeral; text: word.modelData.text; size: 17; weight: Font.Medium; color: Desk.ink }
        Row {
            visible: word.modelData.linked
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 1
            spacing: 2
            Repeater {
                model: Math.max(1, Math.floor((numeral.implicitWidth + 2) / 4))
                Rectangle { width: 2; height: 2; radius: 1; color: Desk.sun }
            }
        }
    }
    Text {
        visible: word.modelData.mark !== ""
        objectName: "ride.debriefMark"
        text: word.modelData.mark
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 10)
        color: Desk.sun
        topPadding: -4
    }
    Text {
        visible: word.modelData.suffix !== ""
        text: word.modelData.suffix
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 17)
        color: Desk.ink
    }
    Text {
        text: " "
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 17)
    }
    HoverHandler {
        enabled: word.modelData.linked
        onHoveredChanged: hovered ? DeskRideCoachWidgets.enterClaim(word.host, word.modelData.claim)
                                  : DeskRideCoachWidgets.leaveClaim(word.host)
    }
}
