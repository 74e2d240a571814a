pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The controls row: ERG, the level with easier and harder, pause, skip, view, end and back to
// the library. It fades with the controls and takes clicks only while shown.
Item {
    id: controls

    property RideHUDModel hud
    readonly property var c: hud ? hud.controls : ({})
    readonly property bool shown: hud ? hud.controlsShown : true

    objectName: "ride.controls"
    implicitWidth: row.implicitWidth
    implicitHeight: 64
    enabled: shown
    Accessible.ignored: !shown
    // They come back in 0.2 s and fade away in 0.35 s, both easing out: the length is set
    // before the fade starts.
    onShownChanged: {
        fade.duration = shown ? TarvikMotion.controlsShow : TarvikMotion.controlsHide
        opacity = shown ? 1 : 0
    }
    Component.onCompleted: opacity = shown ? 1 : 0
    Behavior on opacity {
        enabled: TarvikMotion.animates
        NumberAnimation { id: fade; duration: TarvikMotion.controlsShow; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
    }

    HoverHandler { onHoveredChanged: if (controls.hud) controls.hud.setHoveringControls(hovered) }

    // The row sits in the kit's glass group, which shows it as it is where the desktop renders
    // no shared glass.
    DeskGlassGroup {
        id: group
        objectName: "ride.controlsGroup"
        anchors.verticalCenter: parent.verticalCenter
        Row {
            id: row
            spacing: 10

            // ERG pill
            DeskPressable {
                objectName: "ride.erg"
                visible: !!controls.c.showsErg
                width: 96; height: 52
                // A button to the controller as to the keyboard, its ring on the capsule.
                controllerTarget: true
                readonly property bool controllerPrimary: false
                controllerCornerRadius: 26
                radius: 26
                // The ride's own ring shows the focus; a click leaves the keys with the ride.
                showsFocusRing: false
                focusPolicy: Qt.TabFocus
                text: "ERG"
                onClicked: controls.hud.toggleErg()
                anchors.verticalCenter: parent.verticalCenter
                // The kit's ghost button in the display's dark look: washed under the pointer,
                // pressed in a little.
                readonly property var look: KitButtons.look(KitButtons.kindNamed("ghost"), hovered, pressed, true, true)
                scale: look.scale
                Behavior on scale {
                    enabled: TarvikMotion.animates
                    NumberAnimation { duration: TarvikMotion.press; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
                }
                DeskGlass { dark: true; anchors.fill: parent; radius: height / 2; interactive: true; tint: controls.c.ergOn ? DarkDesk.go : undefined }
                Rectangle {
                    objectName: "ride.ergWash"
                    anchors.fill: parent
                    radius: height / 2 - 0.5
                    color: parent.look.fill
                    Behavior on color {
                        enabled: TarvikMotion.animates
                        ColorAnimation { duration: TarvikMotion.hover; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
                    }
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 7
                    Icon { symbol: "bolt.fill"; size: 15; width: 15; height: 15; color: controls.c.ergOn ? "white" : DarkDesk.ink; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: "ERG"
                        textFormat: Text.PlainText
                        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 17)
                        color: controls.c.ergOn ? "white" : DarkDesk.ink
                    }
                }
                RideFocusRing { radius: 29 }
                ToolTipArea { text: controls.c.ergHelp || "" }
                Accessible.description: controls.c.ergOn ? "On" : "Off"
            }

            // Level group
            Item {
                objectName: "ride.level"
                visible: !!controls.c.showsShifter
                width: levelRow.implicitWidth + 8; height: 52
                anchors.verticalCenter: parent.verticalCenter
                DeskGlass { dark: true; anchors.fill: parent; radius: height / 2 }
                Row {
                    id: levelRow
                    x: 4
                    anchors.verticalCenter: parent.verticalCenter
                    DeskButton {
                        dark: true
                        objectName: "ride.minus"
                        icon: "minus"; label: controls.c.minus || ""; kind: "ghost"; size: 44; round: true
                        focusPolicy: Qt.TabFocus
                        enabled: !!controls.c.canMinus
                        onAction: controls.hud.adjust(-1)
                    }
                    Item {
                        width: Math.max(64, levelText.width); height: 44
                        RideNumeral {
                            id: levelText
                            objectName: "ride.levelText"
                            anchors.centerIn: parent
                            // A gear or an ERG target rolls its digits; a change of the
                            // target's kind is swapped at once.
                            flips: !!controls.c.levelRolls
                            rollDuration: TarvikMotion.levelRollDuration
                            rollCurve: TarvikMotion.levelRollCurve
                            text: controls.c.level || ""
                            size: 17
                            color: DarkDesk.ink
                        }
                        ToolTipArea { text: controls.c.levelHelp || "" }
                        Accessible.name: controls.c.levelAccessibility || ""
                    }
                    DeskButton {
                        dark: true
                        objectName: "ride.plus"
                        icon: "plus"; label: controls.c.plus || ""; kind: "ghost"; size: 44; round: true
                        focusPolicy: Qt.TabFocus
                        enabled: !!controls.c.canPlus
                        onAction: controls.hud.adjust(1)
                    }
                }
            }

            Item {
                width: 76; height: 64
                anchors.verticalCenter: parent.verticalCenter
                DeskButton {
                    dark: true
                    objectName: "ride.pause"
                    anchors.centerIn: parent
                    icon: controls.c.pauseIcon || "pause"
                    label: controls.c.pause || ""
                    help: controls.c.pauseHelp || ""
                    kind: "liquid"; size: 64; round: true; iconSize: 24
                    focusPolicy: Qt.TabFocus
                    enabled: !controls.c.locked
                    onAction: controls.hud.pauseResume()
                }
            }
            DeskButton {
                dark: true
                objectName: "ride.skip"
                visible: !!controls.c.showsSkip
                anchors.verticalCenter: parent.verticalCenter
                icon: "skip"; label: qsTr("Skip interval"); kind: "liquid"; size: 52; round: true; iconSize: 20
                tap: "ride.skip_interval"
                focusPolicy: Qt.TabFocus
                enabled: !controls.c.locked
                onAction: controls.hud.skip()
            }
            DeskButton {
                dark: true
                objectName: "ride.view"
                anchors.verticalCenter: parent.verticalCenter
                icon: controls.c.viewIcon || "box"; label: qsTr("View"); help: controls.c.viewHelp || ""
                kind: controls.hud && controls.hud.viewPanelOpen ? "hot" : "liquid"
                size: 52; round: true; iconSize: 20
                focusPolicy: Qt.TabFocus
                onAction: controls.hud.toggleViewPanel()
            }
            DeskButton {
                dark: true
                objectName: "ride.end"
                anchors.verticalCenter: parent.verticalCenter
                icon: "stop"; label: qsTr("End ride"); kind: "liquid"; size: 52; round: true
                tint: DarkDesk.danger; iconSize: 18
                tap: "ride.end"
                focusPolicy: Qt.TabFocus
                onAction: controls.hud.stop()
            }
            DeskButton {
                dark: true
                objectName: "ride.minimize"
                anchors.verticalCenter: parent.verticalCenter
                icon: "minimize"; label: qsTr("Back to library"); help: qsTr("Back to library (esc)")
                kind: "liquid"; size: 52; round: true
                focusPolicy: Qt.TabFocus
                onAction: controls.hud.minimize()
            }
        }
    }

    // The one-time hint above the row, on one line at its natural size, over a close shadow;
    // above the view panel while that is open, which hangs where the hint would (the panel's
    // glass would let the hint show through its rows).
    DeskShadow {
        objectName: "ride.controlsHintShadow"
        visible: hint.visible
        x: hint.x - spread
        y: hint.y - spread
        width: hint.width + 2 * spread
        height: hint.height + 2 * spread
        source: hint
        color: Qt.rgba(0, 0, 0, 0.5)
        radius: 1
        offsetY: 1
    }
    Text {
        id: hint
        objectName: "ride.controlsHint"
        visible: controls.hud ? controls.hud.hintShown : false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: viewPanel.visible ? viewPanel.top : parent.top
        anchors.bottomMargin: 12
        text: qsTr("Controls and ride totals hide while you ride. Move the pointer to bring them back; press S to keep the totals open.")
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
        color: DarkDesk.ink2
        horizontalAlignment: Text.AlignHCenter
    }

    // The view panel hangs above the row. It grows from 0.96 at its bottom edge as it fades in
    // on the panel spring and goes the same way; after a pick it closes at once. While open it
    // is the controller's layer: the buttons behind it cannot be reached.
    DeskRideViewPanel {
        id: viewPanel
        objectName: "ride.viewPanel"
        readonly property bool open: controls.hud ? controls.hud.viewPanelOpen : false
        readonly property int controllerLayer: 5
        property bool closesAtOnce: false
        onOpenChanged: if (open) closesAtOnce = false
        visible: opacity > 0
        enabled: open
        opacity: open ? 1 : 0
        scale: open ? 1 : 0.96
        transformOrigin: Item.Bottom
        Behavior on opacity {
            enabled: TarvikMotion.animates && !viewPanel.closesAtOnce
            NumberAnimation { duration: TarvikMotion.panelDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.panelCurve }
        }
        Behavior on scale {
            enabled: TarvikMotion.animates && !viewPanel.closesAtOnce
            NumberAnimation { duration: TarvikMotion.panelDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.panelCurve }
        }
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.top
        anchors.bottomMargin: 14
        sections: controls.hud ? controls.hud.viewSections : []
        onPick: (section, option) => {
            closesAtOnce = true
            controls.hud.pickView(section, option)
        }
    }
}
