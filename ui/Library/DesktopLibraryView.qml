pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Library
import Tarvik.RideScreen

// The Library section: one scrolling page with the Today row, the filter bar (pinned to the top
// once it reaches it) and the library: notices, the result line, and the sections or results
// as rows of workout cards. Only the rows on screen are made, so a library of thousands of
// workouts scrolls as one of ten. The keys drive the page; a click opens a workout's preview.
Item {
    id: view

    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page
    // The window's modal centre (DeskModalCenter), where the delete question shows.
    property var modal: null

    objectName: "desktopLibraryView"
    focus: true
    readonly property real inset: 36
    // Where the bar sits in the scrolled content, how far the page is scrolled, and whether the bar
    // is pinned to the top.
    readonly property real barTop: barSlot.y
    readonly property real scrolled: list.contentY - list.originY + list.topMargin
    readonly property bool barStuck: scrolled >= barTop - 0.5
    // How far the hint card (44 below the field's top, 38 high, 14 into the bar) reaches past the
    // bar, with its own 6 of room.
    readonly property real hintRoom: 14 + 44 + 38 + 6 - 62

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
        // A card chosen with the keys comes into view on a 0.15 s ease-out, the least way.
        function onScrollToRow(row) {
            const from = list.contentY
            list.positionViewAtIndex(row, ListView.Contain)
            const to = list.contentY
            if (!TarvikMotion.animates || from === to)
                return
            list.contentY = from
            keyScroll.to = to
            keyScroll.restart()
        }
        function onScrollToNotices() { list.contentY = list.originY - list.topMargin }
        function onScrollToBar() {
            if (view.barStuck)
                list.contentY = list.originY - list.topMargin + view.barTop
        }
    }

    // The page lies on the home's daylight backdrop, which begins under the top bar.

    NumberAnimation {
        id: keyScroll
        target: list
        property: "contentY"
        duration: TarvikMotion.step
        easing.type: Easing.Bezier
        easing.bezierCurve: TarvikMotion.easeOut
    }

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
        ScrollBar.vertical: ScrollBar { objectName: "libraryScrollBar"; policy: ScrollBar.AlwaysOff }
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
            // While the search's hint card floats under the bar, the lead (the result line with its
            // chips and "Clear all") moves down below it rather than lying half under it.
            Item {
                objectName: "libraryHintRoom"
                width: 1
                height: view.page.showsHint && !view.barStuck ? view.hintRoom : 0
            }
            // The lead stands 8 points below the bar; the cards follow it directly.
            Item { objectName: "libraryLeadInset"; width: 1; height: 8 }
            DeskLibraryLead {
                x: view.inset
                width: list.width - 2 * view.inset
                page: view.page
            }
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
        modal: view.modal
        onClosed: view.forceActiveFocus()
    }

    // "Delete …?" in the window's modal layer, over the dimmed page; a click beside it keeps the
    // workout.
    DeskModalPresenter {
        center: view.modal
        presented: view.page.deletePending
        onCloseRequested: view.page.cancelDelete()
        // The question went: the page takes the keys back from the modal layer.
        onDismissed: view.forceActiveFocus()
        dialog: Component {
            DeskConfirmDialog {
                objectName: "libraryDeleteContent"
                height: implicitHeight
                title: view.page.pendingDeleteTitle
                message: "This removes the workout from your library."
                keepTitle: "Cancel"
                confirmTitle: "Delete workout"
                destructive: true
                onKeep: view.page.cancelDelete()
                onConfirm: view.page.confirmDelete()
            }
        }
    }
}
