pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// The small card a chart shows beside the pointer: its lines stacked 5 pt apart on Desk.panel2
// with a hairline and a shadow, exactly `width` wide. It takes no pointer input, so the chart
// under it keeps tracking. It stays where the rider can read it: a card whose top would lie above
// the page's visible top (scrolled under the page bar or the pinned profile) goes to
// `fallbackY`, or down to that top when it has none.
Item {
    id: card

    default property alias content: lines.data
    // Where the caller puts the card's top, and where it goes when that is out of sight (NaN:
    // just low enough to be read).
    property real wantedY: 0
    property real fallbackY: NaN
    // The page's scroll viewport, found among the ancestors (the ride page view holds it).
    property Item viewport: null
    // The viewport's top in the card's parent, a little inside it; none outside a page.
    readonly property real visibleTop: {
        const view = card.viewport
        if (!view || !card.parent)
            return -Infinity
        // Moves with the scroll and is read again each time the card shows.
        const scrolled = (view as Flickable)?.contentY
        const shown = card.visible
        return card.parent.mapFromItem(view, 0, 0).y + 4
    }

    objectName: "ride.hoverCard"
    implicitHeight: lines.implicitHeight + 20
    height: implicitHeight
    y: wantedY >= visibleTop ? wantedY : (isNaN(fallbackY) ? visibleTop : fallbackY)
    enabled: false

    function findViewport() {
        // Any ancestor may hold it (the page view does): looked up by name.
        const key = "pageViewport"
        let at = card.parent
        while (at && at[key] === undefined)
            at = at.parent
        card.viewport = at ? at[key] : null
    }
    Component.onCompleted: findViewport()
    onParentChanged: findViewport()

    DeskShadow {
        objectName: "ride.hoverCardShadow"
        anchors.fill: face
        anchors.margins: -spread
        color: Qt.rgba(0, 0, 0, 0.3)
        radius: 12
        offsetY: 4
        cornerRadius: 10
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 10
        color: Desk.panel2
        border.width: 1
        border.color: Desk.line2
    }
    Column {
        id: lines
        x: 12; y: 10
        width: card.width - 24
        spacing: 5
    }
}
