import QtQuick

// Continuous pointer tracking over the parent item, in its own coordinates: `location` follows
// every movement and becomes undefined when the pointer leaves. Nothing is rounded or debounced.
HoverHandler {
    id: tracker

    property var location: undefined

    onHoveredChanged: if (!hovered) location = undefined
    onPointChanged: if (hovered) location = Qt.point(point.position.x, point.position.y)
}
