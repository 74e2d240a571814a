import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Shell

// One pane of the settings: its title over a scrolling column of sections on the desk background,
// under a band of the day's sky when `drawsSky` is set.
Rectangle {
    id: page

    property string title: ""
    property bool drawsSky: false
    default property alias content: column.data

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
        contentHeight: column.height + 64
        clip: true
        onMovementStarted: DeskScrolling.began(scroller)
        onMovementEnded: DeskScrolling.ended()
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: Math.max(32, (parent.width - width) / 2)
            y: 32
            width: Math.min(640, page.width - 64)
            spacing: 28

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
