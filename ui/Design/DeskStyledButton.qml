import QtQuick
import Tarvik.Design

// A button drawn by DeskButtonStyle: give it a kind and an outline and any label as
// contentItem (DeskButtonLabel for text; read `ink` for its colour). Disabled: half opacity and
// no hover look; pressed: scaled to 0.97; the outline is also the hit area.
DeskPressable {
    id: control

    // "primary", "glass", "hot", "plain", "ghost", "liquid" or "danger".
    property string kind: "primary"
    // "rounded" (with outlineRadius), "circle" or "capsule".
    property string outline: "rounded"
    property real outlineRadius: 0
    // False when an enclosing item applies the opacity and scale of the state instead.
    property bool appliesState: true
    // The appearance the button is drawn in; a button on a screen that is always dark says so.
    property bool dark: Appearance.dark

    readonly property var look: KitButtons.look(KitButtons.kindNamed(kind), hovered, pressed, enabled, dark)
    readonly property color ink: look.ink
    readonly property real cornerRadius: outline === "rounded" ? outlineRadius : Math.min(width, height) / 2
    // For the game-controller navigator: every styled button is a target.
    controllerTarget: true
    readonly property bool controllerPrimary: look.primaryTarget
    controllerCornerRadius: KitButtons.controllerCornerRadius(KitButtons.outlineNamed(outline), outlineRadius)
    // The surface draws the ring on the outline.
    showsFocusRing: false

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    opacity: appliesState ? look.opacity : 1
    scale: appliesState ? look.scale : 1
    Behavior on scale {
        enabled: TarvikMotion.animates
        NumberAnimation { duration: TarvikMotion.press; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
    }

    background: DeskButtonSurface {
        look: control.look
        radius: control.cornerRadius
        focusRing: control.visualFocus
        dark: control.dark
    }

    containmentMask: DeskShapeMask {
        width: control.width
        height: control.height
        radius: control.cornerRadius
    }
}
