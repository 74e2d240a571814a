pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The head-up display of a running ride over the stage: the card row and the notice at the top,
// the controls above the chart band at the bottom centre, the presets at the bottom left, the
// own course note at the top right and the pause card in the middle. Single keys act on the
// ride; pointer activity brings the controls back.
FocusScope {
    id: hudRoot

    // The display's model (RideHUDModel).
    property RideHUDModel hud
    // The nearby riders panel's model (DeskNearbyRidersModel); none while the ride is alone.
    property DeskNearbyRidersModel nearby
    // The event layer's model (DeskEventRideOverlay); none outside the home's ride screen.
    property DeskEventRideOverlay eventOverlay

    readonly property real textScale: hud ? hud.textScale : 1
    readonly property real w: width / textScale

    // The display is on show (the host's ride screen shows it); it then takes the keys.
    property bool shown: true

    objectName: "ride.hud"
    focus: true
    // Coming on show, the display itself holds the keys, whatever held them before: a button of
    // the page beneath, a choice of the end-ride question, a control reached with Tab earlier.
    // (Later: the layer that shows the display is enabled in the same change.)
    // A timer of the display's own, not Qt.callLater: it goes with the display, so a display torn
    // down in the same turn is never called back.
    onShownChanged: if (shown) keysLater.restart()
    Timer {
        id: keysLater
        interval: 0
        onTriggered: hudRoot.takeKeys()
    }
    function takeKeys() {
        if (!shown)
            return
        hudRoot.forceActiveFocus()
        leaveControl()
    }
    // A control of the display that holds the keys gives them back to the display.
    function leaveControl() {
        let inScope = null
        for (let item = hudRoot.Window.activeFocusItem; item && item !== hudRoot; item = item.parent) {
            if (item.focus)
                inScope = item
        }
        if (inScope && hudRoot.holds(inScope))
            inScope.focus = false
    }
    Keys.onPressed: (event) => {
        if (!hudRoot.hud)
            return
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            // Tab brings the controls back, then steps onto the first (or last) of them.
            hudRoot.hud.keyboardActivity()
            const next = hudRoot.nextItemInFocusChain(event.key === Qt.Key_Tab)
            if (hudRoot.holds(next))
                next.forceActiveFocus(event.key === Qt.Key_Tab ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            event.accepted = true
            return
        }
        const text = event.key === Qt.Key_Escape ? "\u001b" : event.text
        event.accepted = hudRoot.hud.keyPressed(text)
    }

    // A control of the display holds the keyboard focus: the rider moves through them with Tab.
    readonly property bool keyboardOnControl: holds(Window.activeFocusItem)
    // Whether `item` is one of the display's own items (not the display itself).
    function holds(item) {
        if (!item || item === hudRoot)
            return false
        for (item = item.parent; item; item = item.parent) {
            if (item === hudRoot)
                return true
        }
        return false
    }
    Binding {
        target: hudRoot.hud
        property: "keyboardNavigation"
        value: hudRoot.keyboardOnControl
        when: !!hudRoot.hud
    }

    onWidthChanged: if (hud) { hud.setWindowSize(width, height); hud.setWidth(w) }
    onHeightChanged: if (hud) hud.setWindowSize(width, height)
    onTextScaleChanged: if (hud) hud.setWidth(w)
    Component.onCompleted: {
        if (hud) {
            hud.setWindowSize(width, height)
            hud.setWidth(w)
        }
        if (shown)
            keysLater.restart()
    }

    // A screen reader or the controller navigator keeps the controls up.
    Binding {
        target: hudRoot.hud
        property: "assistiveNavigation"
        value: RideAssistive.active
        when: !!hudRoot.hud
    }

    // The gliding clocks: one cheap step of the model for every frame drawn.
    FrameAnimation {
        running: hudRoot.visible && !!hudRoot.hud
        onTriggered: hudRoot.hud.frame()
    }

    Connections {
        target: hudRoot.hud
        function onCursorHideRequested() { if (hudRoot.Window.window && hudRoot.Window.window.active) RideCursor.hideUntilMove() }
    }

    // Pointer activity anywhere over the display reveals the controls; these handlers only watch.
    // The window hovers again at every frame in which an item moved, with the pointer where it
    // was: only a pointer that moved is the rider's.
    HoverHandler {
        property point last: Qt.point(NaN, NaN)
        onPointChanged: {
            const at = point.scenePosition
            if (at.x === last.x && at.y === last.y)
                return
            last = at
            if (hudRoot.hud)
                hudRoot.hud.pointerActivity()
        }
    }
    WheelHandler { onWheel: if (hudRoot.hud) hudRoot.hud.pointerActivity() }

    Item {
        id: scaled
        width: hudRoot.w
        height: hudRoot.height / hudRoot.textScale
        scale: hudRoot.textScale
        transformOrigin: Item.TopLeft
        // At a text size that is not whole, Qt Quick's software renderer draws rounded panels
        // from overlapping pieces (a line across each glass pill): a turn too small to see makes
        // it paint them whole, as the window's interface zoom does.
        rotation: GraphicsInfo.api === GraphicsInfo.Software && Math.abs(hudRoot.textScale - Math.round(hudRoot.textScale)) > 0.0001 ? 0.000001 : 0

        // Top: the card row (placed by the model) and the notice below it. Only the row moves
        // aside for a right-hand column; the notice and the climb toast stay centred.
        Column {
            id: top
            y: 36
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            DeskRideCardRow {
                id: cardRow
                hud: hudRoot.hud
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.horizontalCenterOffset: hudRoot.hud ? (hudRoot.hud.cardRow.offset || 0) : 0
                // Its frame in the display's points, for the emote strip's highest place.
                readonly property rect frame: {
                    void (top.x + top.y + x + y + width + settledHeight + scaled.width)
                    return mapToItem(scaled, 0, 0, width, settledHeight)
                }
                onFrameChanged: if (hudRoot.hud) hudRoot.hud.setCardRowFrame(frame)
                Component.onCompleted: if (hudRoot.hud) hudRoot.hud.setCardRowFrame(frame)
            }
            RideHUDNoticeBanner { hud: hudRoot.hud; anchors.horizontalCenter: parent.horizontalCenter }
            DeskClimbTopToast { hud: hudRoot.hud; availableWidth: hudRoot.w - 48; anchors.horizontalCenter: parent.horizontalCenter }
        }

        // Bottom left: the interval list.
        DeskRideSteps {
            hud: hudRoot.hud
            width: 300
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
        }

        // Bottom right: the climb widget over the course card.
        Column {
            objectName: "ride.mapColumn"
            width: 300
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            spacing: 12
            DeskClimbWidget { hud: hudRoot.hud; width: 300 }
            DeskCourseMapCard { hud: hudRoot.hud; width: 300 }
        }

        // Top right: the note of the rider's own course.
        DesktopOwnCourseNote {
            visible: hudRoot.hud ? hudRoot.hud.ownCourse : false
            offers3D: hudRoot.hud ? !hudRoot.hud.ownIn3D : true
            anchors.right: parent.right
            anchors.rightMargin: 24
            y: 36
        }

        // Top right: the riders nearest in the shared world, unless the own course note stands there.
        DesktopNearbyRiders {
            id: nearbyPanel
            model: hudRoot.nearby
            readonly property rect frame: {
                void (x + y + width + height + scaled.width)
                return mapToItem(scaled, 0, 0, width, height)
            }
            onFrameChanged: if (hudRoot.hud) hudRoot.hud.setNearbyFrame(frame)
            Component.onCompleted: if (hudRoot.hud) hudRoot.hud.setNearbyFrame(frame)
            visible: !!hudRoot.nearby && hudRoot.nearby.shown && !(hudRoot.hud && hudRoot.hud.ownCourse)
            anchors.right: parent.right
            anchors.rightMargin: 24
            y: 36
        }

        // Over the stage: the start pen, the group panel, the finished-ride card and the notice
        // of a cancelled event.
        DeskEventRideLayer {
            anchors.fill: parent
            overlay: hudRoot.eventOverlay
        }

        // Bottom centre: the controls above the chart band.
        Column {
            id: centre
            readonly property real columnWidth: Math.min(Math.max(hudRoot.w - 48 - 640, 320), 720)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            spacing: 14
            RideHUDControls { hud: hudRoot.hud; anchors.horizontalCenter: parent.horizontalCenter }
            // The chart band: the live profile over its clocks, under one soft shadow that
            // keeps both readable over a bright world.
            Item {
                objectName: "ride.chartBand"
                width: centre.columnWidth
                height: band.height
                DeskShadow {
                    objectName: "ride.chartBandShadow"
                    anchors.fill: band
                    anchors.margins: -spread
                    source: band
                    color: Qt.rgba(0, 0, 0, 0.35)
                    radius: 8
                }
                Column {
                    id: band
                    width: parent.width
                    spacing: 6
                    DeskRideProfile {
                        hud: hudRoot.hud
                        width: parent.width
                        // The FTP line shows with the controls, or while the totals are pinned.
                        showsFTP: hudRoot.hud ? hudRoot.hud.controlsShown || hudRoot.hud.totalsPinned : true
                    }
                    RideHUDChart { hud: hudRoot.hud; width: parent.width }
                }
            }
        }

        // Bottom left: the power presets.
        DeskRidePresets {
            hud: hudRoot.hud
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            height: implicitHeight
            enabled: opacity === 1
            // With the controls: back in 0.2 s, away in 0.35 s, the length set before the fade.
            readonly property bool shown: hudRoot.hud ? hudRoot.hud.controlsShown : false
            onShownChanged: {
                presetsFade.duration = shown ? TarvikMotion.controlsShow : TarvikMotion.controlsHide
                opacity = shown ? 1 : 0
            }
            Component.onCompleted: opacity = shown ? 1 : 0
            Behavior on opacity {
                enabled: TarvikMotion.animates
                NumberAnimation { id: presetsFade; duration: TarvikMotion.controlsShow; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
            }
            HoverHandler { onHoveredChanged: if (hudRoot.hud) hudRoot.hud.setHoveringControls(hovered) }
        }

        // Middle: the pause card.
        Item {
            id: pauseCard
            objectName: "ride.pauseCard"
            readonly property var p: hudRoot.hud ? hudRoot.hud.pauseCard : ({})
            visible: opacity > 0
            opacity: p.title ? 1 : 0
            scale: p.title ? 1 : 0.96
            Behavior on opacity { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            Behavior on scale { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            anchors.centerIn: parent
            width: pauseColumn.implicitWidth + 88
            height: pauseColumn.implicitHeight + 56
            DeskGlass { dark: true; anchors.fill: parent; radius: 28 }
            Column {
                id: pauseColumn
                anchors.centerIn: parent
                spacing: 6
                Text {
                    objectName: "pauseTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pauseCard.p.title || ""
                    textFormat: Text.PlainText
                    font: { const f = VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 40); f.letterSpacing = 0.7; return f }
                    color: DarkDesk.ink
                }
                Text {
                    objectName: "pauseHint"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pauseCard.p.hint || ""
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 15)
                    color: DarkDesk.ink2
                }
            }
        }
    }

    // A press anywhere over the display, on a control or beside them, ends moving through the
    // controls with Tab: the keys are the display's again, also when something that lay over it
    // had taken them. It lies over everything and only watches: the press goes on to what lies
    // beneath (a control that takes the press would keep it from a handler of the display itself).
    MouseArea {
        objectName: "ride.pressWatch"
        // It only watches presses on their way to what lies beneath.
        property bool pointerOnly: true
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: (mouse) => {
            mouse.accepted = false
            if (!hudRoot.activeFocus)
                hudRoot.forceActiveFocus(Qt.MouseFocusReason)
            hudRoot.leaveControl()
            if (hudRoot.hud)
                hudRoot.hud.pointerActivity()
        }
    }
}
