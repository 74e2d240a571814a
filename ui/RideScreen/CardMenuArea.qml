import QtQuick
import QtQuick.Controls
import Tarvik.RideScreen

// Opens the card's context menu at a secondary click; the menu is built afresh from the
// display's current layout and smoothing each time.
MouseArea {
    id: area

    property QtObject hud
    property int card: -1
    property alias menu: menu

    objectName: "cardMenuArea"
    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    onClicked: (mouse) => open(mouse.x, mouse.y)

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
