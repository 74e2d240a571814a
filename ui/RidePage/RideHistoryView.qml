pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen
import Tarvik.RidePage

// The history section: the title "History", then a failure with "Try again", a spinner while
// the first load runs, "No rides yet", or the list of finished rides (an account notice first,
// "Load more" last). A clicked ride's page lies over the list, which keeps its place underneath.
Rectangle {
    id: view

    // RideHistoryScreen: `list`, `opened`, `open(id)`.
    required property RideHistoryScreen screen
    // The window's modal centre, handed to the ride's page for its share sheet.
    property var modal: null
    readonly property var list: screen.list
    // The empty list offers "Browse workouts", which asks the owner by `browseWorkouts`.
    property bool browsesWorkouts: false
    signal browseWorkouts()

    objectName: "rideHistoryView"
    color: VelmoraPalette.canvas

    Item {
        id: content
        anchors.fill: parent
        opacity: view.screen.opened ? 0 : 1
        enabled: !view.screen.opened
        Accessible.ignored: view.screen.opened !== null

        DeskTitle {
            id: pageTitle
            objectName: "historyTitle"
            x: 36
            y: 28
            size: 40
            text: qsTr("History")
        }
        Item {
            id: body
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: pageTitle.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom

            DeskEmptyState {
                objectName: "historyError"
                visible: view.list.state === "error"
                anchors.fill: parent
                icon: "alert"
                DeskEmptyText {
                    title: qsTr("Could not load ride history")
                    message: view.list.errorText
                    actions: DeskButton {
                        objectName: "historyTryAgain"
                        title: qsTr("Try again"); kind: "glass"; size: 32
                        onAction: view.list.load()
                    }
                }
            }
            DeskEmptyState {
                objectName: "historyLoading"
                visible: view.list.state === "loading"
                anchors.fill: parent
                icon: "history"
                Accessible.name: qsTr("Loading ride history")
                DeskSpinner { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible; width: 24; height: 24 }
            }
            DeskEmptyState {
                objectName: "historyEmpty"
                visible: view.list.state === "empty"
                anchors.fill: parent
                icon: "history"
                DeskEmptyText {
                    title: qsTr("No rides yet")
                    message: view.list.emptyMessage
                    actions: view.browsesWorkouts ? browse : null
                    Component {
                        id: browse
                        DeskButton {
                            objectName: "historyBrowseWorkouts"
                            title: qsTr("Browse workouts"); kind: "primary"; size: 32
                            onAction: view.browseWorkouts()
                        }
                    }
                }
            }
            ListView {
                id: rows
                objectName: "historyList"
                visible: view.list.state === "list"
                anchors.fill: parent
                leftMargin: 36
                rightMargin: 36
                // The account's notice above the rows and "Load more" after them stand in the
                // list's margins: Qt 6.4's list makes a header or footer in a context of its own,
                // which a component bound to this file refuses, so neither would be made.
                topMargin: 8 + head.height
                bottomMargin: 40 + foot.height
                // The notice grows upward from the first row; a list at its top stays at its top.
                property real marginBefore: 0
                onTopMarginChanged: {
                    if (rows.contentY - rows.originY + rows.marginBefore < 0.5)
                        rows.contentY = rows.originY - rows.topMargin
                    rows.marginBefore = rows.topMargin
                }
                spacing: 12
                clip: true
                cacheBuffer: 200
                boundsBehavior: Flickable.StopAtBounds
                currentIndex: -1
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                readonly property real rowWidth: Math.min(1120, width - leftMargin - rightMargin)
                model: view.list
                Item {
                    id: head
                    parent: rows.contentItem
                    y: rows.originY - height
                    width: rows.rowWidth
                    height: notice.visible ? notice.height + 12 : 0
                    DeskNotice {
                        id: notice
                        objectName: "historyRemoteNotice"
                        visible: view.list.remoteNotice !== ""
                        width: parent.width
                        message: view.list.remoteNotice
                        isError: true
                    }
                }
                Item {
                    id: foot
                    parent: rows.contentItem
                    y: rows.originY + rows.contentHeight
                    width: rows.rowWidth
                    height: view.list.hasMore ? 56 : 0
                    DeskButton {
                        objectName: "historyLoadMore"
                        visible: view.list.hasMore
                        y: 20
                        anchors.horizontalCenter: parent.horizontalCenter
                        title: view.list.loadMoreTitle
                        kind: "glass"; size: 40
                        enabled: !view.list.loadingMore
                        onAction: view.list.loadMore()
                    }
                }
                delegate: DeskRideRow {
                    required property int index
                    width: rows.rowWidth
                    onOpen: view.screen.open(rideID)
                    Component.onCompleted: view.list.requestProfile(index)
                }
            }
        }
    }

    // A ride's page item lives for one ride: a page that closes, or gives way to another ride's,
    // takes its item down first, so the item never reads a ride that is gone.
    function showOpened() {
        pageLoader.active = false
        pageLoader.active = screen.opened !== null
    }
    Connections {
        target: view.screen
        function onOpenedChanged() { view.showOpened() }
    }
    Component.onCompleted: showOpened()

    DeskLoader {
        id: pageLoader
        objectName: "historyRidePageLoader"
        anchors.fill: parent
        active: false
        sourceComponent: DeskRidePage {
            page: view.screen.opened
            modal: view.modal
            // Kept, not followed: while this item waits to be deleted the screen already holds
            // the next page, or none.
            Component.onCompleted: page = page
        }
    }
}
