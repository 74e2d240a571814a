import QtQuick
import QtQuick.Controls

// A row of a menu: besides the click, the arrows and Return the menu gives it, the assistive
// press picks it, once, and closes the menu as a click does. A hidden row is stepped over: the
// arrows go from one row shown to the next.
MenuItem {
    id: row

    focusPolicy: visible ? Qt.StrongFocus : Qt.NoFocus
    Accessible.name: text
    Accessible.onPressAction: if (row.enabled) row.triggered()
}
