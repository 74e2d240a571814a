import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarvik.Design

// A filter of the toolbar: label and value in a 38 pt pill that opens its menu below itself. A
// compact pill shows only its label while unset and only its value once set. From the keyboard
// the open menu takes the focus on its first row and gives it back when it closes.
DeskPressable {
    id: pill

    property string label: ""
    property string glyph: ""
    property string value: ""
    property bool isSet: false
    property bool isOpen: false
    property bool compact: false
    // The menu's content.
    property Component menu: null
    signal openEdited(bool open)

    implicitWidth: implicitContentWidth + 28
    leftPadding: 14
    rightPadding: 14
    implicitHeight: 38
    height: 38
    radius: 10
    text: label !== "" ? label + ": " + value : value
    cursorShape: Qt.PointingHandCursor
    controllerTarget: true
    readonly property bool controllerPrimary: false
    onClicked: {
        pill.keyed = pill.visualFocus
        pill.openEdited(!pill.isOpen)
    }
    // Whether the last press came from the keyboard.
    property bool keyed: false

    // The first control of the menu under `item` that Tab would reach takes the keyboard.
    function focusFirst(item) {
        if (!item || !item.visible)
            return false
        if (item.activeFocusOnTab && item.enabled) {
            item.forceActiveFocus(Qt.TabFocusReason)
            return true
        }
        for (let i = 0; i < item.children.length; ++i)
            if (focusFirst(item.children[i]))
                return true
        return false
    }

    background: Rectangle {
        radius: 10
        color: Desk.dayCard
        border.width: pill.isSet ? 1.5 : 1
        border.color: pill.isSet ? Desk.sun : (pill.hovered ? Desk.line2 : Desk.line)
    }

    contentItem: RowLayout {
        spacing: 7
        Icon { visible: pill.glyph !== ""; name: pill.glyph; size: 13; color: Desk.ink2 }
        DeskText {
            objectName: "pillLabel"
            visible: pill.label !== "" && !(pill.compact && pill.isSet)
            text: pill.label
            color: pill.compact ? Desk.ink : Desk.ink2
        }
        DeskText {
            objectName: "pillValue"
            visible: !(pill.compact && !pill.isSet && pill.label !== "")
            text: pill.value
            color: pill.isSet ? Desk.sun : Desk.ink
            font.weight: pill.isSet ? Font.DemiBold : Font.Medium
        }
        Icon { name: "chevron-down"; size: 12; color: Desk.ink2 }
    }

    Popup {
        id: popup
        objectName: "pillMenu"
        y: pill.height + 6
        padding: 6
        width: Math.max(240, (popup.contentItem ? popup.contentItem.implicitWidth : 0) + 12)
        visible: pill.isOpen
        // The page beneath takes no click while the menu shows; a press on the pill closes it too.
        DeskPopupLayer.covers: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // Opened from the keyboard, the first row takes it, and the pill has it back at the close.
        onOpened: if (pill.keyed) pill.focusFirst((popup.contentItem as DeskLoader).item)
        onClosed: {
            if (pill.keyed)
                pill.forceActiveFocus(Qt.TabFocusReason)
            if (pill.isOpen)
                pill.openEdited(false)
        }
        focus: true
        background: Rectangle {
            radius: 12
            color: Desk.panel
            border.color: Desk.line
        }
        // Loads the menu a view bound to its file gives.
        contentItem: DeskLoader {
            active: popup.visible
            sourceComponent: pill.menu
        }
    }
}
