import QtQuick
import Tarvik.Design

// Draws its content at the screen's own size inside a zoomed window: the content is laid out in
// a frame larger by the zoom (w × s by h × s) and scaled down by it around the centre, so it fills
// the same area in real screen points. The 3D world sits in one, so it is drawn at the window's
// resolution rather than at 1 ÷ zoom and enlarged.
Item {
    id: root

    default property alias content: inner.data
    readonly property real zoom: probe.zoom

    objectName: "deskUnzoomed"

    DeskZoomProbe {
        id: probe
    }

    Item {
        id: inner
        objectName: "deskUnzoomedContent"
        // Centred exactly: centring anchors would round it onto a whole point of the zoomed frame.
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: root.width * root.zoom
        height: root.height * root.zoom
        scale: 1 / root.zoom
    }
}
