pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.Library

// The Library section: one scrolling page with the Today row, the filter bar (pinned to the top
// once it reaches it) and the library: notices, the result line, and the sections or results
// as rows of workout cards. Only the rows on screen are made, so a library of thousands of
// workouts scrolls as one of ten. The keys drive the page; a click opens a workout's preview.
Item {
    id: view

    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page

    objectName: "desktopLibraryView"
    focus: true
    readonly property real inset: 36
    // Where the bar sits in the scrolled content, how far the page is scrolled, and whether the bar
    // is pinned to the top.
    readonly property real barTop: barSlot.y
    readonly property real scrolled: list.contentY - list.originY + list.topMargin
    readonly property bool barStuck: scrolled >= barTop - 0.5

    Component.onCompleted: view.page.appear()
    Component.onDestruction: if (view.page) view.page.disappear()
    onWidthChanged: view.page.setPageWidth(width)
    Keys.onPressed: (event) => {
        if (!view.Window.active && view.Window.window !== null && !view.Window.window.visible)
            return
        if (view.page.handleKey(event.key, event.modifiers))
            event.accepted = true
    }

    Connections {
        target: view.page
        function onSearchFocusRequested(focus) {
            if (focus)
                bar.searchField.input.forceActiveFocus()
            else if (bar.searchField.input.activeFocus)
                view.forceActiveFocus()
        }
        function onScrollToRow(row) { list.positionViewAtIndex(row, ListView.Contain) }
        function onScrollToNotices() { list.contentY = list.originY - list.topMargin }
        function onScrollToBar() {
            if (view.barStuck)
                list.contentY = list.originY - list.topMargin + view.barTop
        }
    }

    // The page lies on the home's daylight backdrop, which begins under the top bar.

    ListView {
        id: list
        objectName: "libraryList"
        anchors.fill: parent
        model: view.page.rows
        clip: true
        // Rows are made as they come on screen, never ahead of it in the background: a row still
        // being made in the background when the results change (a typed letter, a filter, the
        // page going beneath a ride) is one the list no longer has, and its cancel warns.
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        // A scroll by the rider, from its start to its end, holds back the cards' hover looks.
        onMovementStarted: DeskScrolling.began(list)
        onMovementEnded: DeskScrolling.ended()
        Component.onDestruction: if (moving) DeskScrolling.ended()
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        // The head above the rows (the Today row, the bar's place, notices and the result line) and
        // the room after them are the list's margins: Qt 6.4's list makes a header or footer in a
        // context of its own, which a component bound to this file refuses.
        topMargin: pageHead.height
        bottomMargin: 40
        // The head grows upward from the first row; a page at its top stays at its top.
        property real marginBefore: 0
        onTopMarginChanged: {
            if (list.contentY - list.originY + list.marginBefore < 0.5)
                list.contentY = list.originY - list.topMargin
            list.marginBefore = list.topMargin
        }

        Column {
            id: pageHead
            // In the list's content, just above the first row.
            parent: list.contentItem
            y: list.originY - height
            width: list.width
            topPadding: 20
            DeskLibraryTodayRow {
                x: view.inset
                width: list.width - 2 * view.inset
                page: view.page
            }
            Item { width: 1; height: 10 }
            Item { id: barSlot; width: list.width; height: 62 }
            DeskLibraryLead {
                x: view.inset
                width: list.width - 2 * view.inset
                page: view.page
            }
            Item { width: 1; height: 8 }
        }

        delegate: DeskLoader {
            id: rowLoader
            required property string kind
            required property string rowID
            required property string title
            required property string detail
            required property int seeAllCount
            required property string section
            required property bool first
            required property list<workoutCard> cards
            width: list.width
            sourceComponent: rowLoader.kind === "head" ? headRow : cardsRow
            Component {
                id: headRow
                Item {
                    objectName: "sectionHead." + rowLoader.section
                    width: list.width
                    height: head.implicitHeight + (rowLoader.first ? 0 : 24) + 10
                    DeskSectionHead {
                        id: head
                        x: view.inset
                        y: rowLoader.first ? 0 : 24
                        width: list.width - 2 * view.inset
                        title: rowLoader.title
                        detail: rowLoader.detail
                        seeAllCount: rowLoader.seeAllCount
                        onSeeAll: view.page.seeAll(rowLoader.section)
                    }
                }
            }
            Component {
                id: cardsRow
                Item {
                    id: cardsItem
                    objectName: "cardRow." + rowLoader.rowID
                    width: list.width
                    height: 170 + (rowLoader.first ? 0 : 16)
                    readonly property int columns: Math.max(1, view.page.columns)
                    readonly property real cardWidth: (list.width - 2 * view.inset - (columns - 1) * 16) / columns
                    Row {
                        x: view.inset
                        y: rowLoader.first ? 0 : 16
                        spacing: 16
                        Repeater {
                            model: rowLoader.cards
                            delegate: DeskWorkoutCard {
                                required property workoutCard modelData
                                width: cardsItem.cardWidth
                                card: modelData
                                page: view.page
                            }
                        }
                    }
                }
            }
        }
    }

    // The filter bar: it scrolls with the page until it reaches the top, then stays there.
    Rectangle {
        objectName: "libraryBar"
        y: Math.max(0, view.barTop - view.scrolled)
        width: view.width
        height: 62
        color: view.barStuck ? Desk.dayBar : "transparent"
        z: 5
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            visible: view.barStuck
            color: Desk.line
        }
        DeskLibraryFilterBar {
            id: bar
            x: view.inset
            y: 14
            width: parent.width - 2 * view.inset
            height: 38
            page: view.page
            // A cancelled chooser changes nothing; one that fails says why.
            onImportRequested: {
                const pick = DeskLibraryImport.choose()
                if (pick.failure !== "")
                    view.page.importFailed(pick.failure)
                else if (pick.file.toString() !== "")
                    view.page.importFile(pick.file)
            }
        }
    }

    // The previewed workout's sheet over the window.
    DeskWorkoutPreview {
        id: previewPopup
        page: view.page
    }

    Popup {
        objectName: "libraryDeleteDialog"
        DeskPopupLayer.covers: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 420
        modal: true
        visible: view.page.deletePending
        padding: 24
        onClosed: if (view.page.deletePending) view.page.cancelDelete()
        background: Rectangle { radius: 18; color: Desk.panel; border.color: Desk.line }
        contentItem: ColumnLayout {
            objectName: "libraryDeleteContent"
            spacing: 10
            DeskText { textStyle: "title"; color: Desk.ink; text: view.page.pendingDeleteTitle; Layout.fillWidth: true; wrapMode: Text.Wrap }
            DeskText { textStyle: "secondary"; color: Desk.ink2; text: "This removes the workout from your library." }
            RowLayout {
                Layout.topMargin: 8
                spacing: 10
                Item { Layout.fillWidth: true }
                DeskButton { objectName: "deleteCancel"; title: "Cancel"; kind: "ghost"; size: 34; onAction: view.page.cancelDelete() }
                DeskButton { objectName: "deleteConfirm"; title: "Delete workout"; kind: "danger"; size: 34; onAction: view.page.confirmDelete() }
            }
        }
    }
}
