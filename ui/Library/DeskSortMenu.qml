pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Library

// The sort menu: the orders, "Best match" only while search words are typed.
Column {
    id: menu

    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page

    objectName: "sortMenu"
    width: 240
    spacing: 0
    DeskMenuHeader { title: "Sort" }
    Repeater {
        model: menu.page.sortRows
        delegate: DeskMenuRow {
            required property sortMenuRow modelData
            objectName: "sortRow." + modelData.key
            mark: "check"
            on: modelData.checked
            title: modelData.title
            onClicked: menu.page.chooseSort(modelData.key)
        }
    }
}
