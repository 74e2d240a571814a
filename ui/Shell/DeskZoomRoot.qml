import QtQuick
import Tarvik.Design
import Tarvik.Shell

// Draws its content at the interface zoom of the window's display: the content is laid out in
// a smaller frame (w ÷ s by h ÷ s) and scaled up around its top-left corner to fill the window,
// s being the chosen zoom capped by the window's size. Follows the window it is in.
Item {
    id: root

    default property alias content: inner.data
    property var zoom: DeskZoom
    readonly property real scaleFactor: width > 0 && height > 0
        ? Math.min(zoom.level, Math.max(1, Math.min(height / 820, width / 1280))) : zoom.level

    objectName: "deskZoomRoot"

    readonly property var hostWindow: Window.window
    onHostWindowChanged: zoom.track(hostWindow)

    Item {
        id: inner
        objectName: "deskZoomContent"
        width: root.width / root.scaleFactor
        height: root.height / root.scaleFactor
        scale: root.scaleFactor
        transformOrigin: Item.TopLeft
        // Qt Quick's software renderer draws a rounded rectangle from nine pieces of a cached
        // corner image; under a scale that is not whole, neighbouring pieces overlap by a pixel
        // row and a translucent fill shows a line there (through a chosen segment, a toggle, a
        // button). A turn far too small to see makes it paint each rectangle whole.
        rotation: root.softwareScene && !root.wholeScale ? 0.000001 : 0
    }
    readonly property bool softwareScene: GraphicsInfo.api === GraphicsInfo.Software
    readonly property bool wholeScale: Math.abs(scaleFactor - Math.round(scaleFactor)) < 0.0001
}
