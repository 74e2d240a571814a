import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarvik.Design

// A filter of the toolbar: label and value in a 38 pt pill that opens its menu below itself. A
// compact pill shows only its label while unset and only its value once set.
Rectangle {
    id: pill

    property string label: ""
    property string icon: ""
    property string value: ""
    property bool isSet: false
    property bool isOpen: false
    property bool compact: false
    // The menu's content.
    property Component menu: null
    signal openEdited(bool open)

    implicitWidth: content.implicitWidth + 28
    implicitHeight: 38
    height: 38
    radius: 10
    color: Desk.dayCard
    border.width: isSet ? 1.5 : 1
    border.color: isSet ? Desk.sun : (hover.hovered ? Desk.line2 : Desk.line)
    Accessible.role: Accessible.Button
    Accessible.name: label !== "" ? label + ": " + value : value
    readonly property bool controllerTarget: true
    readonly property bool controllerPrimary: false
    readonly property real controllerCornerRadius: 10

    RowLayout {
        id: content
        anchors.centerIn: parent
        spacing: 7
        Icon { visible: pill.icon !== ""; name: pill.icon; size: 13; color: Desk.ink2 }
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
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: pill.openEdited(!pill.isOpen) }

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
        onClosed: if (pill.isOpen) pill.openEdited(false)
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
