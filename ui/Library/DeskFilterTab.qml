import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// A tab-shaped filter button with a title, an optional icon and its count: "Saved" and "Yours".
// On, a toggle fills with the sun colour; a tab with nothing to give is dimmed.
Rectangle {
    id: tab

    property string title
    property int count: 0
    property bool on: false
    property string icon: ""
    property bool toggle: true
    property bool showsCount: true
    property string help: ""
    signal action()

    readonly property color ink: on ? (toggle ? "white" : Desk.bg)
                                    : (count === 0 ? Desk.ink3 : (hover.hovered ? Desk.ink : Desk.ink2))
    implicitWidth: row.implicitWidth + 24
    implicitHeight: 38
    height: 38
    radius: 10
    color: on ? (toggle ? Desk.sun : Desk.ink) : "transparent"
    Accessible.role: Accessible.Button
    Accessible.name: title + ", " + count
    Accessible.checked: on
    Accessible.selected: on
    readonly property bool controllerTarget: true
    readonly property bool controllerPrimary: false
    readonly property real controllerCornerRadius: 10

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon { visible: tab.icon !== ""; name: tab.icon; size: 14; color: tab.ink }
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
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: tab.action() }
    DeskHoverTip { objectName: "filterTabTip"; text: tab.help }
}
