pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.RideScreen

// Opens the card's context menu at a secondary click; the menu is built afresh from the
// display's current layout and smoothing each time.
MouseArea {
    id: area

    property RideHUDModel hud
    property int card: -1
    property alias menu: menu

    objectName: "cardMenuArea"
    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    onClicked: (mouse) => open(mouse.x, mouse.y)
    // Tab reaches the card; the menu key, Shift+F10 or Return opens its menu. Space stays the
    // display's pause key, which the card passes on, as the ride's other keys.
    activeFocusOnTab: true
    Keys.onPressed: (event) => {
        const opens = event.key === Qt.Key_Menu || event.key === Qt.Key_Return
            || event.key === Qt.Key_Enter || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
        if (!opens)
            return
        event.accepted = true
        area.open(area.width / 2, area.height / 2)
    }
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTr("Card options")
    Accessible.onPressAction: area.open(area.width / 2, area.height / 2)

    // The card clips to its box: the ring lies on the card's own rounded edge, inside it.
    RideFocusRing { radius: 18; outsetX: 0; outsetY: 0 }

    function open(x, y) {
        menu.items = area.hud ? area.hud.cardMenu(area.card) : []
        menu.popup(area, x, y)
    }

    CardMenu {
        id: menu
        objectName: "cardMenu"
        onChosen: (path) => area.hud.runMenuItem(area.card, path)
    }
}
