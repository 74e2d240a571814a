pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// One sent emote gliding from its button to the recipient's row; both centres are measured
// from the panel's top.
Item {
    id: sent

    property string glyph
    property real from: 0
    property real to: 0
    property string tooltip
    property bool arrived: false

    objectName: "ride.emoteSent"
    width: 36; height: 36
    y: (arrived ? to : from) - 18
    Behavior on y {
        enabled: !Appearance.reduceMotion
        SpringAnimation { spring: 4.5; damping: 1; epsilon: 0.25 }
    }
    Component.onCompleted: arrived = true

    Text {
        anchors.centerIn: parent
        text: sent.glyph
        textFormat: Text.PlainText
        font.pixelSize: 17
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: sent.tooltip
}
