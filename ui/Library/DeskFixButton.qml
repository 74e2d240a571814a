import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// A suggested fix of an empty result: its title and how many workouts it would give.
Rectangle {
    id: fix

    property string title
    // undefined hides the count.
    property var count: undefined
    signal action()

    implicitWidth: row.implicitWidth + 28
    implicitHeight: 36
    radius: 10
    color: hover.hovered ? Desk.wash : Desk.panel
    border.color: Desk.line
    Accessible.role: Accessible.Button
    Accessible.name: title
    readonly property bool controllerTarget: true
    readonly property bool controllerPrimary: false
    readonly property real controllerCornerRadius: 10

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 8
        DeskText { textStyle: "label"; color: Desk.ink; text: fix.title }
        DeskText {
            visible: fix.count !== undefined
            textStyle: "secondary"
            color: Desk.ink2
            text: fix.count !== undefined ? String(fix.count) : ""
        }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: fix.action() }
}
