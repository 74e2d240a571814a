import QtQuick

// The keys of a cover (the quit question, a link's card, a confirmation). Shown, its
// `holder` takes them; hidden, they go back to the item that held them before when that is still
// on show, or at least leave the cover. A hidden cover never takes a key: after "Cancel", Return
// reached the hidden "Quit" and Space the hidden "Keep riding".
Item {
    id: keys

    // The whole cover, and the item of it that takes the keys while it shows.
    required property Item cover
    required property Item holder
    property bool shown: false
    // What held the keys before the cover showed (null once it is gone).
    property Item before: null

    visible: false

    // A cover made already shown takes the keys as it comes.
    Component.onCompleted: if (shown) take()
    onShownChanged: {
        if (shown) {
            take()
            return
        }
        const back = before
        before = null
        const held = Window.activeFocusItem
        if (!inCover(held))
            return
        if (back && back.visible && !inCover(back))
            back.forceActiveFocus()
        else
            held.focus = false
    }
    function take() {
        const held = Window.activeFocusItem
        if (!inCover(held))
            before = held
        holder.forceActiveFocus()
    }
    function inCover(item) {
        for (let at = item; at; at = at.parent) {
            if (at === cover)
                return true
        }
        return false
    }
}
