pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Library

// The effort menu: a box per level with its colour and count (several may be ticked; the menu
// stays open), then "Any effort", which clears them and closes the menu.
Column {
    id: menu

    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page

    objectName: "effortMenu"
    width: 240
    spacing: 0
    DeskMenuHeader { title: "Effort" }
    Repeater {
        model: menu.page.effortRows
        delegate: DeskMenuRow {
            required property effortMenuRow modelData
            required property int index
            objectName: "effortRow." + modelData.level
            mark: "box"
            on: modelData.checked
            dot: DeskLibraryColors.effort(index, Appearance.dark)
            title: modelData.title
            count: modelData.count
            onClicked: menu.page.toggleEffort(modelData.level)
        }
    }
    Rectangle { x: 4; width: parent.width - 8; height: 13; color: "transparent"
        Rectangle { anchors.centerIn: parent; width: parent.width; height: 1; color: Desk.line }
    }
    DeskMenuRow {
        objectName: "effortAny"
        mark: "check"
        on: false
        title: "Any effort"
        onClicked: menu.page.clearEfforts()
    }
}
