import QtQuick
import QtQuick.Window
import Tarvik.Design

// Once in a window: when the keyboard focus moves to a control a scroll view hides, the view
// glides just far enough to show it (at once under reduce motion), so a rider on Tab sees where
// the focus is.
Item {
    id: scroller

    function reveal(item) {
        const view = KitFocusScroll.scrollView(item)
        if (view === null)
            return
        const to = KitFocusScroll.contentYShowing(view, item)
        if (KitFocusScroll.isAt(view, to))
            return
        glide.stop()
        if (!TarvikMotion.animates) {
            KitFocusScroll.jump(view, to)
            return
        }
        glide.target = view
        glide.to = to
        glide.start()
    }

    Connections {
        target: scroller.Window.window
        function onActiveFocusItemChanged() {
            const window = scroller.Window.window
            if (window !== null && window.activeFocusItem !== null && window.activeFocusItem.activeFocusOnTab)
                scroller.reveal(window.activeFocusItem)
        }
    }
    NumberAnimation {
        id: glide
        objectName: "focusScrollGlide"
        property: "contentY"
        duration: TarvikMotion.step
        easing.type: Easing.Bezier
        easing.bezierCurve: TarvikMotion.easeOut
    }
}
