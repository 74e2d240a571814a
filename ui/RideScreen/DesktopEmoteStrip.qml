pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen

// The six emote buttons beside the picked row or the panel's header: a click sends that emote to
// the strip's recipients. 36 × 196 points, buttons 30 points tall 2 points apart in a 3-point pad.
Item {
    id: strip

    // Six {glyph, tooltip, accessibleName} in the emotes' order.
    property var buttons: []
    // The button under the pointer (0 to 5), or -1.
    property int hovered: -1

    signal send(int position)

    objectName: "ride.emoteStrip"
    width: 36
    height: 196
    onVisibleChanged: if (!visible) hovered = -1
    Component.onDestruction: hovered = -1

    Rectangle { anchors.fill: parent; radius: width / 2; color: Qt.rgba(0, 0, 0, 0.45) }

    Column {
        x: 3; y: 3
        spacing: 2
        Repeater {
            model: strip.buttons
            RideKeyButton {
                id: button
                required property var modelData
                required property int index
                objectName: "emoteButton"
                width: 30; height: 30
                ringRadius: 17
                onClicked: strip.send(button.index)
                onHoveredChanged: {
                    if (hovered)
                        strip.hovered = button.index
                    else if (strip.hovered === button.index)
                        strip.hovered = -1
                }
                contentItem: Item {
                Rectangle {
                    anchors.fill: parent
                    radius: 15
                    color: strip.hovered === button.index ? Qt.rgba(1, 1, 1, 0.14) : "transparent"
                    Behavior on color { enabled: !Appearance.reduceMotion; ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }
                }
                Text {
                    objectName: "emoteGlyph"
                    anchors.centerIn: parent
                    text: button.modelData.glyph
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                }
                }
                ToolTip.visible: strip.hovered === button.index
                ToolTip.text: button.modelData.tooltip
                ToolTip.delay: 500
                Accessible.name: button.modelData.accessibleName
                Accessible.onPressAction: strip.send(button.index)
            }
        }
    }
}
