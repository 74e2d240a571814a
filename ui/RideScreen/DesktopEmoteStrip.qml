pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarvik.Design
import Tarvik.RideScreen

// The six emote buttons beside the picked row or the panel's header: a click sends that emote to
// the strip's recipients. 36 × 196 points, buttons 30 points tall 2 points apart in a 3-point pad,
// on the ride panels' glass. It comes and goes with a fade and a 0.96 scale at its trailing edge;
// a new `key` (another target) is a new strip.
Item {
    id: strip

    // Six {glyph, tooltip, accessibleName} in the emotes' order.
    property list<deskEmoteButton> buttons
    // Whom the strip sends to; a change makes it a new strip, nothing hovered.
    property string key
    // Its top in its parent's coordinates while wanted.
    property real at: 0
    // Whether the strip is wanted; it stays drawn, with the last buttons, while it fades away.
    property bool shown: true
    // The button under the pointer (0 to 5), or -1.
    property int hovered: -1
    // How long the pointer rests on a button before its tip shows, in ms.
    property int tipDelay: 500

    // The buttons drawn: those of the last strip shown.
    property list<deskEmoteButton> drawn
    // Whom `drawn` sends to, and where it stands.
    property string drawnKey
    property real drawnAt: 0

    signal send(int position)

    objectName: "ride.emoteStrip"
    // One container; its buttons stay reachable one by one.
    Accessible.role: Accessible.Grouping
    width: 36
    height: 196
    y: drawnAt
    transformOrigin: Item.Right
    visible: opacity > 0
    // A strip on its way out takes no clicks.
    enabled: shown
    opacity: shown ? 1 : 0
    scale: shown || !TarvikMotion.animates ? 1 : 0.96
    Behavior on opacity { NumberAnimation { id: fade; duration: TarvikMotion.emoteFade; easing.type: Easing.OutQuad } }
    Behavior on scale { NumberAnimation { duration: TarvikMotion.emoteFade; easing.type: Easing.OutQuad } }

    onShownChanged: take()
    onButtonsChanged: take()
    onKeyChanged: take()
    onAtChanged: take()
    Component.onCompleted: take()
    onVisibleChanged: if (!visible) hovered = -1
    Component.onDestruction: hovered = -1

    // The buttons in view follow the strip while it is wanted. Another target starts afresh:
    // the new strip fades in from nothing, as a strip of its own would.
    function take() {
        // Only a whole strip: its values arrive one by one.
        if (!shown || key === "" || buttons.length === 0)
            return
        const renewed = drawnKey !== "" && key !== drawnKey
        drawn = buttons
        drawnKey = key
        drawnAt = at
        if (renewed) {
            hovered = -1
            if (TarvikMotion.animates)
                appear.restart()
        }
    }
    ParallelAnimation {
        id: appear
        NumberAnimation { target: strip; property: "opacity"; from: 0; to: 1; duration: TarvikMotion.nearbyTargetDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.nearbyTargetCurve }
        NumberAnimation { target: strip; property: "scale"; from: 0.96; to: 1; duration: TarvikMotion.nearbyTargetDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.nearbyTargetCurve }
    }

    DeskGlass { dark: true; anchors.fill: parent; radius: width / 2 }

    Column {
        x: 3; y: 3
        spacing: 2
        Repeater {
            // A count, not the buttons: the strip's values are a new list at every change of the
            // panel (a flight ending, the strip's place), and a list model would make the
            // buttons afresh, dropping a press before its release. Each reads its own by position.
            model: 6
            RideKeyButton {
                id: button
                required property int index
                readonly property deskEmoteButton modelData: strip.drawn.length > index ? strip.drawn[index] : strip.noButton
                objectName: "emoteButton"
                width: 30; height: 30
                ringRadius: 17
                // The circle takes the clicks, not the square's corners.
                containmentMask: QtObject {
                    function contains(point: point): bool {
                        const dx = point.x - 15, dy = point.y - 15
                        return dx * dx + dy * dy <= 225
                    }
                }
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
                        Behavior on color { ColorAnimation { duration: TarvikMotion.hover; easing.type: Easing.OutQuad } }
                    }
                    Text {
                        objectName: "emoteGlyph"
                        anchors.centerIn: parent
                        text: button.modelData.glyph
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                    }
                }
                Accessible.name: button.modelData.accessibleName
                Accessible.onPressAction: strip.send(button.index)
            }
        }
    }
    property deskEmoteButton noButton

    // The hovered button's tip, the strip's own: it stands beside the strip, level with the
    // button, so it hides no other emote, and only the strip's hover opens and closes it.
    T.ToolTip {
        id: tip
        objectName: "emoteTip"
        parent: strip
        readonly property int shownFor: strip.hovered
        visible: strip.shown && shownFor >= 0 && text !== ""
        delay: strip.tipDelay
        closePolicy: T.Popup.NoAutoClose
        text: shownFor >= 0 && shownFor < strip.drawn.length ? strip.drawn[shownFor].tooltip : ""
        x: -implicitWidth - 6
        y: 3 + 32 * Math.max(0, shownFor) + 15 - implicitHeight / 2
        margins: 8
        implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding, 360)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 6
        contentItem: DeskText { textStyle: "secondary"; dark: true; text: tip.text; wrapMode: Text.Wrap }
        background: Rectangle { color: DarkDesk.paletteSurface; radius: 6; border.color: DarkDesk.line2; border.width: 1 }
    }
}
