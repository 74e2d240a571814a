pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.Library

// The row of the library's filter bar: search, length, effort and sort, the Saved and Yours
// toggles, the way back to an unsaved editor draft while there is one, import and create.
// Narrow windows get the compact row (a narrower search field and pills that show only their
// label or value).
Item {
    id: bar

    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page
    readonly property alias searchField: search
    signal importRequested()

    // The full row fits from about this width (more with the draft's button); below it the
    // compact one shows.
    readonly property bool compact: width < 1060 + (resume.visible ? resume.implicitWidth + 10 : 0)
    implicitHeight: 38

    RowLayout {
        anchors.fill: parent
        spacing: 10
        DeskLibrarySearch {
            id: search
            page: bar.page
            Layout.minimumWidth: bar.compact ? 150 : 240
            Layout.preferredWidth: bar.compact ? 150 : 240
            Layout.maximumWidth: 360
            Layout.fillWidth: true
        }
        DeskFilterPill {
            objectName: "lengthPill"
            label: "Length"
            value: bar.page.lengthValue
            isSet: bar.page.lengthSet
            compact: bar.compact
            isOpen: bar.page.menu === "length"
            onOpenEdited: (open) => open ? bar.page.menu = "length" : bar.page.closeMenu("length")
            menu: Component { DeskLengthMenu { page: bar.page } }
        }
        DeskFilterPill {
            objectName: "effortPill"
            label: "Effort"
            value: bar.page.effortValue
            isSet: bar.page.effortSet
            compact: bar.compact
            isOpen: bar.page.menu === "effort"
            onOpenEdited: (open) => open ? bar.page.menu = "effort" : bar.page.closeMenu("effort")
            menu: Component { DeskEffortMenu { page: bar.page } }
        }
        DeskFilterPill {
            objectName: "sortPill"
            glyph: "sort"
            value: bar.page.sortValue
            isOpen: bar.page.menu === "sort"
            onOpenEdited: (open) => open ? bar.page.menu = "sort" : bar.page.closeMenu("sort")
            menu: Component { DeskSortMenu { page: bar.page } }
            Accessible.name: "Sort: " + value
        }
        Item { Layout.fillWidth: true }
        DeskFilterTab {
            objectName: "savedTab"
            title: "Saved"
            count: bar.page.savedCount
            on: bar.page.savedOnly
            glyph: on ? "heart-fill" : "heart"
            help: "Only saved workouts."
            onClicked: bar.page.toggleSavedOnly()
        }
        DeskFilterTab {
            objectName: "yoursTab"
            title: "Yours"
            count: bar.page.mineCount
            on: bar.page.mineOnly
            glyph: "user"
            help: "Only your own and imported workouts."
            onClicked: bar.page.toggleMineOnly()
        }
        DeskButton {
            id: resume
            objectName: "libraryResumeDraft"
            visible: bar.page.hasDraft
            title: "Resume draft"
            label: "Resume draft"
            icon: "pencil"
            kind: "ghost"
            size: 34
            help: bar.page.draftHelp
            onAction: bar.page.resumeDraft()
        }
        DeskButton {
            objectName: "libraryImport"
            label: "Import workout file"
            icon: "download"
            iconSize: 16
            kind: "ghost"
            size: 34
            round: true
            tap: "library.import"
            onAction: bar.importRequested()
        }
        DeskButton {
            objectName: "libraryCreate"
            title: "Create"
            icon: "plus"
            kind: "primary"
            size: 34
            help: "New workout (Ctrl+N)"
            tap: "library.create"
            onAction: bar.page.create()
        }
    }
}
