pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Account

// The editor panel of the open cell, `key` ("" for none), made from `panel` with the key as its
// `modelData`: a new key's panel fades in moving down from the top edge on the editor spring,
// and the panel it replaces (or the last one, closed) fades out moving up, then goes. Each key's
// panel is one of its own, never the last one updated in place.
Column {
    id: stack

    property string key: ""
    property Component panel: null
    // Room above a panel while one shows.
    property real gap: 12

    objectName: "swapPanel"
    width: parent ? parent.width : 0

    onKeyChanged: sync()
    Component.onCompleted: sync()

    // The panel of the key comes in a free slot; every other one that shows starts leaving. With
    // no slot free, the one that has been leaving longest goes at once.
    function sync() {
        let present = false
        for (let i = 0; i < slots.count; ++i) {
            const slot = slots.itemAt(i)
            if (!slot || slot.name === "" || slot.leaving)
                continue
            if (slot.name === stack.key)
                present = true
            else
                slot.leave()
        }
        if (stack.key === "" || present)
            return
        let free = null
        let oldest = null
        for (let i = 0; i < slots.count; ++i) {
            const slot = slots.itemAt(i)
            if (!slot)
                continue
            if (slot.name === "" && !free)
                free = slot
            else if (slot.leaving && (!oldest || slot.leftAt < oldest.leftAt))
                oldest = slot
        }
        if (!free && oldest) {
            oldest.clear()
            free = oldest
        }
        if (free)
            free.show(stack.key)
    }
    property int changes: 0

    // One shown panel and up to two leaving ones.
    Repeater {
        id: slots
        model: 3
        delegate: Item {
            id: holder
            required property int index
            property string name: ""
            property bool leaving: false
            property int leftAt: 0
            objectName: "swapPanelHolder"
            width: stack.width
            visible: name !== ""
            height: name === "" ? 0 : stack.gap + (content.count > 0 && content.itemAt(0) ? content.itemAt(0).height : 0)
            enabled: !leaving
            transform: Translate { id: shift }

            function show(key) {
                leaving = false
                name = key
                if (TarvikMotion.animates) {
                    opacity = 0
                    shift.y = -12
                    enter.start()
                } else {
                    opacity = 1
                    shift.y = 0
                }
            }
            function leave() {
                leaving = true
                leftAt = ++stack.changes
                enter.stop()
                if (TarvikMotion.animates)
                    leaveAnimation.start()
                else
                    clear()
            }
            // The panel goes (and its editor saves as it does).
            function clear() {
                leaveAnimation.stop()
                goAway.stop()
                leaving = false
                name = ""
            }
            // After the fade that let it go, not inside it; the timer goes with the slot.
            Timer {
                id: goAway
                interval: 0
                onTriggered: holder.clear()
            }
            ParallelAnimation {
                id: enter
                NumberAnimation { target: holder; property: "opacity"; to: 1; duration: TarvikMotion.editorDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.editorCurve }
                NumberAnimation { target: shift; property: "y"; to: 0; duration: TarvikMotion.editorDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.editorCurve }
            }
            ParallelAnimation {
                id: leaveAnimation
                NumberAnimation { target: holder; property: "opacity"; to: 0; duration: TarvikMotion.editorDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.editorCurve }
                NumberAnimation { target: shift; property: "y"; to: -12; duration: TarvikMotion.editorDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.editorCurve }
                onFinished: goAway.start()
            }
            Repeater {
                id: content
                model: holder.name !== "" ? [holder.name] : []
                delegate: stack.panel
            }
            // The content stands below the gap.
            Binding {
                target: content.count > 0 ? content.itemAt(0) : null
                property: "y"
                value: stack.gap
                when: content.count > 0 && content.itemAt(0) !== null
            }
        }
    }
}
