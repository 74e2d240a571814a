import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// A tab-shaped filter button with a title, an optional icon and its count: "Saved" and "Yours".
// On, a toggle fills with the sun colour; a tab with nothing to give is dimmed.
DeskPressable {
    id: tab

    property string title
    property int count: 0
    property bool on: false
    property string glyph: ""
    property bool toggles: true
    property bool showsCount: true
    property string help: ""

    readonly property color ink: on ? (toggles ? "white" : Desk.bg)
                                    : (count === 0 ? Desk.ink3 : (tab.hovered ? Desk.ink : Desk.ink2))
    implicitWidth: implicitContentWidth + 24
    leftPadding: 12
    rightPadding: 12
    implicitHeight: 38
    height: 38
    radius: 10
    text: title + ", " + count
    cursorShape: Qt.PointingHandCursor
    Accessible.role: Accessible.Button
    Accessible.checkable: toggles
    Accessible.checked: on
    Accessible.selected: on
    controllerTarget: true
    readonly property bool controllerPrimary: false

    background: Rectangle {
        radius: 10
        color: tab.on ? (tab.toggles ? Desk.sun : Desk.ink) : "transparent"
    }

    contentItem: RowLayout {
        spacing: 6
        Icon { visible: tab.glyph !== ""; name: tab.glyph; size: 14; color: tab.ink }
        DeskText { textStyle: "label"; text: tab.title; color: tab.ink }
        DeskText {
            objectName: "tabCount"
            visible: tab.showsCount
            textStyle: "secondary"
            monospacedDigits: true
            text: String(tab.count)
            color: tab.on ? tab.ink : Desk.ink3
            opacity: tab.on ? 0.65 : 1
        }
    }
    DeskHoverTip { objectName: "filterTabTip"; text: tab.help }
}
