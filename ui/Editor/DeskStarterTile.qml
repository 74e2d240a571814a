import QtQuick
import Tarvik.Design
import Tarvik.Library
import Tarvik.Editor

// A starter of the empty state: the starter's whole profile, its title and detail. A click
// fills the workout with it.
Rectangle {
    id: tile

    required property editorStarter starter
    required property DeskEditorPageModel page
    signal action()

    objectName: "starterTile"
    implicitWidth: 178
    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: Desk.panel2
    border.width: hover.hovered ? 1 : 0
    border.color: Desk.line2

    Column {
        id: column
        x: 12
        y: 10
        width: tile.width - 24
        spacing: 6
        DeskBlockShape {
            width: parent.width
            height: 30
            opacity: 0.88
            segments: tile.starter.segments
            ftp: tile.page.ftp
            bounds: tile.page.zoneBounds
            zoneColors: VelmoraPalette.zones
            dashColor: Desk.ink3
        }
        DeskText { width: parent.width; elide: Text.ElideRight; textStyle: "label"; color: Desk.ink; text: tile.starter.title }
        DeskText { width: parent.width; elide: Text.ElideRight; textStyle: "caption"; color: Desk.ink3; text: tile.starter.detail }
    }
    HoverHandler { id: hover }
    DeskPressable {
        anchors.fill: parent
        radius: tile.radius
        text: tile.starter.title + ", " + tile.starter.detail
        onClicked: tile.action()
    }
    DeskHoverTip { text: tile.starter.tooltip }
}
