pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as C
import Tarvik.Design
import Tarvik.Library
import Tarvik.Editor

// The interactive power profile: the canvas, one target per block (click to select, drag to
// move), the handles of the selected block (drag to set time or power, with the resize
// pointers), a context menu per block, and drops of presets from the palette. The model does
// the work; each drag is one undo step. `focusRequested` asks the page to focus the card.
Item {
    id: timeline

    required property DeskEditorPageModel page
    readonly property DeskEditorTimelineModel model: page.timeline
    // The model's blocks and handles, read once per change for all the targets.
    readonly property list<timelineBlock> blocks: model.blocks
    readonly property list<timelineHandle> handles: model.handles
    // What a block's target or a handle reads while the list it stood in is shorter already.
    property timelineBlock noBlock
    property timelineHandle noHandle
    signal focusRequested()

    objectName: "editorTimeline"
    onWidthChanged: model.width = width
    onHeightChanged: model.height = height
    Component.onCompleted: { model.width = width; model.height = height }

    // The background: a click clears the selection.
    MouseArea {
        objectName: "timelineBackground"
        // Escape clears it from the keys.
        property bool pointerOnly: true
        anchors.fill: parent
        onClicked: {
            timeline.model.clickBackground()
            timeline.focusRequested()
        }
    }
    DeskTimelineCanvas {
        id: canvas
        objectName: "timelineCanvas"
        anchors.fill: parent
        timeline: timeline.model
        zoneColors: VelmoraPalette.zones
        line: Desk.line
        line2: Desk.line2
        ink: Desk.ink
        ink2: Desk.ink2
        ink3: Desk.ink3
        sun: Desk.sun
        // Blocks added, removed or reordered slide to their places.
        onReordered: reorderMotion.restart()
        NumberAnimation {
            id: reorderMotion
            target: canvas
            property: "reorder"
            from: 0
            to: 1
            duration: TarvikMotion.blockReorder
            easing.type: Easing.Bezier
            easing.bezierCurve: TarvikMotion.easeOut
        }
    }

    // Block targets, by count so that a target keeps its pointer grab while the list changes.
    Repeater {
        model: timeline.blocks.length
        MouseArea {
            id: target
            required property int index
            readonly property timelineBlock block: index < timeline.blocks.length ? timeline.blocks[index] : timeline.noBlock
            property string pressedId: ""
            property real pressX: 0
            property real pressY: 0
            property bool moving: false

            objectName: "blockTarget"
            x: block.x
            y: timeline.model.plotTop
            width: block.width
            height: timeline.model.span
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            preventStealing: true
            // The drag surface; the block's press for the keys and assistive tools lies beneath.
            property bool pointerOnly: true
            DeskPressable {
                objectName: "blockPress"
                // Beneath the surface, which keeps the pointer's presses for its drags.
                z: -1
                anchors.fill: parent
                radius: 4
                text: target.block.accessible
                Accessible.description: target.block.summary
                Accessible.selected: target.block.selected
                onClicked: timeline.model.clickBlock(target.block.id)
            }
            onPressed: (mouse) => {
                pressedId = block.id
                const p = mapToItem(timeline, mouse.x, mouse.y)
                pressX = p.x
                pressY = p.y
                moving = false
                if (mouse.button === Qt.RightButton) {
                    menu.blockId = pressedId
                    menu.entries = timeline.model.menu(pressedId)
                    menu.popup()
                }
            }
            onPositionChanged: (mouse) => {
                if (!(mouse.buttons & Qt.LeftButton))
                    return
                const p = mapToItem(timeline, mouse.x, mouse.y)
                if (!moving && Math.hypot(p.x - pressX, p.y - pressY) < 4)
                    return
                if (!moving) {
                    moving = true
                    timeline.focusRequested()
                }
                timeline.model.dragBlock(pressedId, p.x)
            }
            onReleased: (mouse) => {
                if (mouse.button !== Qt.LeftButton)
                    return
                if (moving) {
                    moving = false
                    timeline.model.endDrag()
                } else {
                    timeline.model.clickBlock(pressedId)
                    timeline.focusRequested()
                }
            }
            onCanceled: { moving = false; timeline.model.endDrag() }
            DeskHoverTip { text: target.block.summary }
        }
    }

    // The selected block's handles.
    Repeater {
        model: timeline.handles.length
        Item {
            id: handle
            required property int index
            readonly property timelineHandle info: index < timeline.handles.length ? timeline.handles[index] : timeline.noHandle
            readonly property bool power: info.kind === "power"
            objectName: "handle-" + info.id
            x: info.x + canvas.selectionShift - width / 2
            y: info.y - height / 2
            width: power ? 34 : 16
            height: power ? 16 : 34
            Accessible.ignored: true
            Rectangle {
                anchors.centerIn: parent
                width: handle.power ? 22 : 7
                height: handle.power ? 7 : 24
                radius: Math.min(width, height) / 2
                color: "white"
                border.width: 1
                border.color: Qt.rgba(0, 0, 0, 0.35)
            }
            MouseArea {
                // The arrow keys change the selected block the same.
                property bool pointerOnly: true
                property string pressedId: ""
                property point pressAt
                anchors.fill: parent
                preventStealing: true
                hoverEnabled: true
                cursorShape: handle.power ? Qt.SizeVerCursor : Qt.SizeHorCursor
                onPressed: (mouse) => {
                    pressedId = handle.info.id
                    pressAt = mapToItem(timeline, mouse.x, mouse.y)
                    timeline.model.dragHandle(pressedId, 0, 0)
                }
                onPositionChanged: (mouse) => {
                    if (!pressed)
                        return
                    const p = mapToItem(timeline, mouse.x, mouse.y)
                    timeline.model.dragHandle(pressedId, p.x - pressAt.x, p.y - pressAt.y)
                }
                onReleased: timeline.model.endDrag()
                onCanceled: timeline.model.endDrag()
            }
            DeskHoverTip { text: handle.info.tooltip }
        }
    }

    // The marker of a preset dragged over the profile.
    Rectangle {
        objectName: "dropMarker"
        visible: timeline.model.dropSlot >= 0
        x: timeline.model.dropX - 1.5
        y: timeline.model.plotTop - 6
        width: 3
        height: timeline.model.span + 12
        radius: 1.5
        color: Desk.sun
    }
    DropArea {
        objectName: "timelineDrop"
        anchors.fill: parent
        keys: ["text/plain"]
        onPositionChanged: (drag) => timeline.model.dragOver(drag.x)
        onEntered: (drag) => timeline.model.dragOver(drag.x)
        onExited: timeline.model.dragExit()
        onDropped: (drop) => {
            const text = drop.hasText ? drop.text : (drop.source && drop.source.payload !== undefined ? drop.source.payload : "")
            drop.accept(Qt.CopyAction)
            if (timeline.model.drop(text, drop.x))
                timeline.focusRequested()
        }
    }

    C.Menu {
        id: menu
        objectName: "blockMenu"
        DeskPopupLayer.covers: true
        property string blockId: ""
        property list<blockMenuEntry> entries
        function entry(i) { return entries[i] || ({ title: "", enabled: false, action: "" }) }
        C.MenuItem { text: menu.entry(0).title; enabled: menu.entry(0).enabled; onTriggered: timeline.model.perform(menu.blockId, menu.entry(0).action) }
        C.MenuItem { text: menu.entry(1).title; enabled: menu.entry(1).enabled; onTriggered: timeline.model.perform(menu.blockId, menu.entry(1).action) }
        C.MenuItem { text: menu.entry(2).title; enabled: menu.entry(2).enabled; onTriggered: timeline.model.perform(menu.blockId, menu.entry(2).action) }
        C.MenuSeparator {}
        C.MenuItem {
            text: menu.entry(3).title
            enabled: menu.entry(3).enabled
            palette.windowText: VelmoraPalette.danger
            onTriggered: timeline.model.perform(menu.blockId, menu.entry(3).action)
        }
    }
}
