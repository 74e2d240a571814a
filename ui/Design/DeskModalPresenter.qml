import QtQuick

// Hands a page's dialog to the nearest modal centre while `presented` is true. The owner keeps
// `presented` and clears it in `closeRequested` (the backdrop was clicked); `dismissed` follows
// every change to false. A centre another presenter has taken over is left alone.
QtObject {
    id: presenter

    property var center: null
    property bool presented: false
    property Component dialog: null
    // Made once, from the first centre it meets.
    property string token: ""
    signal closeRequested()
    signal dismissed()

    onPresentedChanged: {
        if (presented) {
            if (center && dialog) {
                if (token === "")
                    token = center.newToken()
                center.show(dialog, token)
            }
        } else {
            if (center && token !== "")
                center.hide(token)
            dismissed()
        }
    }
    property Connections closes: Connections {
        // A host whose centre is not set yet (or has none) hands over undefined, which a
        // connection cannot take: it waits for the centre as for a null one.
        target: presenter.center ? presenter.center : null
        function onCloseRequested(shown) { if (shown === presenter.token) presenter.closeRequested() }
    }
    Component.onDestruction: if (center && token !== "") center.hide(token)
}
