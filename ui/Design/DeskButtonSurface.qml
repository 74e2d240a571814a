import QtQuick
import Tarvik.Design

// What a DeskButtonStyle draws behind a button's label: the surface of its kind (flat fill;
// layered fill with shadow over the material; glass over the glass backing), the stroke centred
// on the outline and, while the button has keyboard focus, a focus ring.
Item {
    id: surface

    // KitButtons.look(...) of the button.
    required property var look
    required property real radius
    property bool focusRing: false
    // The appearance the surface is drawn in: a button that always wears the dark look says so.
    property bool dark: Appearance.dark

    DeskShadow {
        anchors.fill: parent
        anchors.margins: -spread
        visible: surface.look.surface === KitButtons.LayeredSurface
        color: KitButtons.layeredShadow(surface.dark)
        radius: 4
        offsetY: 2
        cornerRadius: surface.radius
    }

    Rectangle {
        objectName: "material"
        anchors.fill: parent
        radius: surface.radius
        visible: surface.look.surface !== KitButtons.FlatSurface
        color: KitColors.material(surface.dark)
    }

    Rectangle {
        objectName: "glassBacking"
        anchors.fill: parent
        radius: surface.radius
        visible: surface.look.surface === KitButtons.GlassSurface
        color: KitColors.glassBacking()
    }

    Rectangle {
        objectName: "fill"
        anchors.fill: parent
        radius: surface.radius
        color: surface.look.fill
        Behavior on color {
            enabled: TarvikMotion.animates
            ColorAnimation { duration: TarvikMotion.hover; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
        }
    }

    // The stroke is centred on the edge, so it reaches half its width outside.
    Rectangle {
        objectName: "stroke"
        anchors.fill: parent
        anchors.margins: -surface.look.strokeWidth / 2
        radius: surface.radius + surface.look.strokeWidth / 2
        color: "transparent"
        border.width: surface.look.strokeWidth
        border.color: surface.look.stroke
        Behavior on border.color {
            enabled: TarvikMotion.animates
            ColorAnimation { duration: TarvikMotion.hover; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
        }
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -4
        radius: surface.radius + 4
        visible: surface.focusRing
        color: "transparent"
        border.width: 2
        border.color: Desk.sun
    }
}
