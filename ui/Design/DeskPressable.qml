import QtQuick
import QtQuick.Templates as T
import Tarvik.Design

// Anything a rider presses that the kit does not draw as one of its buttons: a row, a tile, a
// card, a chip, a segment, a glyph. What it shows goes inside it as children (reading `hovered`
// and `pressed` for its looks); it adds what a bare click area lacks: the keyboard focus with
// the kit's ring, Space and Return, the assistive press action, and on request the game
// controller's highlight. Checkable controls report `checked` to assistive tools and answer
// the toggle action; a control with a menu opens it on a right click, the menu key and
// Shift+F10.
T.AbstractButton {
    id: pressable

    // The corner radius the focus ring and the controller highlight follow.
    property real radius: 6
    property real ringGap: 3
    property bool showsFocusRing: true
    // A control the pages would draw as a kit button: the controller navigator visits it.
    property bool controllerTarget: false
    property real controllerCornerRadius: radius
    // Set to open `menuRequested` from the right button and the keyboard's menu keys.
    property bool hasMenu: false
    // The pointer's shape over the control.
    property int cursorShape: Qt.ArrowCursor

    // At the point in the control where the menu should open.
    signal menuRequested(real x, real y)

    // Space (the template's own), Return, Enter and the assistive press all end here, once.
    function press() {
        if (!enabled)
            return
        if (checkable)
            toggle()
        clicked()
    }

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: text
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.onPressAction: press()
    Accessible.onToggleAction: press()

    Keys.onReturnPressed: (event) => { event.accepted = true; pressable.press() }
    Keys.onEnterPressed: (event) => { event.accepted = true; pressable.press() }
    Keys.onPressed: (event) => {
        if (pressable.hasMenu && (event.key === Qt.Key_Menu
                                  || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)))) {
            event.accepted = true
            pressable.menuRequested(pressable.width / 2, pressable.height)
        }
    }

    // A child takes the right button before the template, which would click on it too.
    MouseArea {
        anchors.fill: parent
        enabled: pressable.hasMenu
        acceptedButtons: Qt.RightButton
        onClicked: (mouse) => pressable.menuRequested(mouse.x, mouse.y)
    }

    HoverHandler {
        enabled: pressable.cursorShape !== Qt.ArrowCursor
        cursorShape: pressable.cursorShape
    }

    DeskFocusRing {
        // A control that draws its own ring leaves the name to it.
        objectName: pressable.showsFocusRing ? "focusRing" : ""
        z: 100
        visible: pressable.showsFocusRing && pressable.visualFocus
        cornerRadius: pressable.radius
        gap: pressable.ringGap
    }
}
