pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// What the grid shows while editing in place of a widget that has nothing to show for this
// ride: the kind's title and a line saying so.
DeskRidePanel {
    id: placeholder

    required property string title

    objectName: "ride.placeholder"
    Column {
        width: parent.width
        spacing: 6
        DeskText { objectName: "ride.placeholderTitle"; textStyle: "eyebrow"; color: Desk.ink3; text: placeholder.title }
        DeskText { textStyle: "secondary"; color: Desk.ink2; text: qsTr("Nothing to show for this ride."); width: parent.width; wrapMode: Text.WordWrap }
    }
}
