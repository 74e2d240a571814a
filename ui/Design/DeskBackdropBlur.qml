import QtQuick
import Tarvik.Design

// A blurred copy of what lies under this item in `source`, drawn where the scene graph runs on a
// GPU. The software renderer has no blur: there it draws nothing and `drawn` is false, so callers
// keep the veil that stands in for it.
Item {
    id: blur

    // What lies behind: the item whose picture under this one is blurred.
    property Item source: null
    property real radius: 18
    // Rounded corners of the blurred region, as the surface over it has.
    property real cornerRadius: 0
    // Whether the source is drawn only through the blur (a page shown soft behind a card).
    property bool hidesSource: false

    readonly property bool drawn: source !== null && GraphicsInfo.api !== GraphicsInfo.Software
                                  && GraphicsInfo.api !== GraphicsInfo.Unknown
    // The source's region under this item, in the source's own coordinates; follows moves of
    // either.
    readonly property rect region: {
        if (!source)
            return Qt.rect(0, 0, 0, 0)
        void (x + y + width + height + source.x + source.y + source.width + source.height)
        return blur.mapToItem(source, 0, 0, width, height)
    }

    objectName: "backdropBlur"

    // Loaded only on a GPU, so the effects module is never asked for under the software renderer.
    // Loaded by its file's name, so its type stays unknown here: the blur's values reach it by name.
    DeskLoader {
        id: effect
        objectName: "backdropBlurEffect"
        anchors.fill: parent
        active: blur.drawn
        source: "DeskBackdropBlurEffect.qml"
        Binding { target: effect.item; when: effect.item !== null; property: "source"; value: blur.source }
        Binding { target: effect.item; when: effect.item !== null; property: "region"; value: blur.region }
        Binding { target: effect.item; when: effect.item !== null; property: "hidesSource"; value: blur.hidesSource }
        Binding { target: effect.item; when: effect.item !== null; property: "radius"; value: blur.radius }
        Binding { target: effect.item; when: effect.item !== null; property: "cornerRadius"; value: blur.cornerRadius }
    }
}
