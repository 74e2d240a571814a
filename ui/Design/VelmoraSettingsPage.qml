import QtQuick
import QtQuick.Controls
import Tarvik.Design

// One pane of the settings: its title over a scrolling column of sections on the desk background,
// under a band of the day's sky when `drawsSky` is set. Rows inside take the settings row look
// from VelmoraSettingsToggle, VelmoraSettingsLabeled and VelmoraSettingsButton.
Rectangle {
    id: page

    property string title: ""
    property bool drawsSky: false
    default property alias content: column.data
    // The height the sections take, for a window sized to its content.
    readonly property real naturalHeight: scroller.contentHeight

    color: Desk.bg

    Rectangle {
        objectName: "settingsSky"
        visible: page.drawsSky
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 220
        gradient: Gradient {
            GradientStop { position: 0; color: Desk.dayTop }
            GradientStop { position: 1; color: Qt.rgba(Desk.bg.r, Desk.bg.g, Desk.bg.b, 0) }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.height + 56
        clip: true
        onMovementStarted: DeskScrolling.began(scroller)
        onMovementEnded: DeskScrolling.ended()
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            // A readable column at the leading side, at most 880 wide however wide the window.
            x: 36
            y: 16
            width: Math.max(0, Math.min(880, page.width - 72))
            spacing: 24

            DeskText {
                objectName: "settingsTitle"
                visible: page.title !== ""
                text: page.title
                textStyle: "pageTitle"
                color: Desk.ink
            }
        }
    }
}
