pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen
import Tarvik.RidePage

// A finished ride opened from the history or the calendar: a spinner or the load failure with
// a way back while the ride is not there, then its ride page with "Share ride", "Ride again" and
// the more menu (with "Delete ride" for a ride of this computer), and below the grid, for a ride
// waiting for review, its compact overview with "Discard" and "Save ride", or the note of a
// simulated ride. "Share ride" lays the ride's share sheet over the page. Escape and Ctrl+[
// leave the page unless a confirmation, the share sheet or the page editor is open.
Rectangle {
    id: root

    // HistoryRidePage.
    required property HistoryRidePage page
    readonly property RidePageHost host: page.host
    // The window's modal centre, where the share sheet shows over the dimmed window and its top
    // bar; without one the sheet covers the page.
    property var modal: null

    objectName: "historyRidePage"
    color: Desk.bg

    // Keeps the pointer's hover and clicks off what lies beneath the page; nothing to press.
    MouseArea { property bool pointerOnly: true; anchors.fill: parent; hoverEnabled: true }

    Shortcut {
        sequences: ["Escape", "Ctrl+["]
        enabled: root.page.leaveKeysEnabled && root.visible
        onActivated: root.page.close()
    }

    DeskText {
        objectName: "historyRideError"
        visible: root.page.state === "failed"
        anchors.centerIn: parent
        textStyle: "label"
        color: VelmoraPalette.danger
        text: root.page.errorText
    }
    DeskSpinner {
        objectName: "historyRideLoading"
        visible: root.page.state === "loading"
        running: visible
        anchors.centerIn: parent
    }
    DeskButton {
        objectName: "historyRideBack"
        visible: root.page.state !== "loaded"
        x: 18
        y: 28
        title: root.page.backTitle
        label: root.page.backTitle
        icon: "chevron-left"
        kind: "ghost"
        size: 38
        onAction: root.page.close()
    }

    DeskLoader {
        anchors.fill: parent
        active: root.page.state === "loaded" && root.host !== null
        sourceComponent: DeskRidePageView {
            host: root.host
            galleryOpen: false
            backTitle: root.page.backTitle
            deletable: root.page.deletable
            errorText: root.page.actionError
            onRetry: root.page.clearActionError()
            onBack: root.page.close()
            actions: Row {
                spacing: 10
                DeskButton {
                    objectName: "historyShareButton"
                    icon: "share"
                    label: qsTr("Share ride")
                    kind: "glass"
                    size: 40
                    tap: "history.share"
                    onAction: root.page.showingShare = true
                }
                DeskButton {
                    objectName: "historyRideAgain"
                    title: qsTr("Ride again")
                    icon: "play"
                    kind: "primary"
                    size: 40
                    tap: "history.ride_again"
                    help: root.page.rideAgainHelp
                    enabled: root.page.canRideAgain
                    // Disabled, it still says why: the workout is not in the library.
                    tipsWhileDisabled: true
                    onAction: root.page.rideAgain()
                }
                DeskLoader {
                    active: root.page.deletable
                    sourceComponent: DeskRideMoreMenu {
                        host: root.host
                        deletable: true
                        onDeleteRide: root.page.confirmingDelete = true
                    }
                }
            }
            extras: [
                DeskRideEventExtra { host: root.page.host },
                // A ride waiting for review: its compact overview, and under it the choice.
                Rectangle {
                    objectName: "historyReview"
                    visible: root.page.footer === "review"
                    width: parent ? parent.width : 360
                    height: visible ? reviewColumn.implicitHeight + 40 : 0
                    radius: 16
                    color: Desk.panel
                    border.color: Desk.line
                    border.width: 1
                    Column {
                        id: reviewColumn
                        x: 20; y: 20
                        width: parent.width - 40
                        spacing: 16
                        DeskLoader {
                            width: parent.width
                            active: root.page.overview !== null && root.page.footer === "review"
                            sourceComponent: RideActivityOverview { width: parent ? parent.width : 360; model: root.page.overview }
                        }
                        RideReviewActions {
                            width: parent.width
                            height: 40
                            onSave: root.page.saveReview()
                            onDiscard: root.page.confirmingDelete = true
                        }
                    }
                },
                Rectangle {
                    objectName: "historySimulationNote"
                    visible: root.page.footer === "simulation"
                    width: parent ? parent.width : 360
                    height: visible ? noteRow.implicitHeight + 40 : 0
                    radius: 16
                    color: Desk.panel
                    border.color: Desk.line
                    border.width: 1
                    Item {
                        id: noteRow
                        x: 20; y: 20
                        width: parent.width - 40
                        implicitHeight: Math.max(noteText.implicitHeight, realButton.height)
                        Column {
                            id: noteText
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - realButton.width - 16
                            spacing: 4
                            DeskText { textStyle: "itemTitle"; color: Desk.ink; text: qsTr("Recorded as a simulation") }
                            // Not Strava alone: no service the rider connected gets a simulated ride.
                            DeskText {
                                objectName: "simulationNote"
                                width: parent.width
                                wrapMode: Text.WordWrap
                                textStyle: "secondary"; color: Desk.ink2
                                text: qsTr("Simulated rides stay on this device and are not sent to tarvik or any service you connected.")
                            }
                        }
                        DeskButton {
                            id: realButton
                            objectName: "historyMarkReal"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            title: qsTr("This was a real ride")
                            icon: "check"
                            kind: "glass"
                            size: 34
                            onAction: root.page.confirmingReal = true
                        }
                    }
                }
            ]
        }
    }

    // The loaded ride's share sheet over the page, until "Done", Escape or a click beside it.
    RideShareCover {
        anchors.fill: parent
        shown: root.modal === null && root.page.showingShare
        fill: function(sheet) { DeskRideShare.showRide(sheet, root.host) }
        onDismissed: root.page.showingShare = false
    }

    DeskModalPresenter {
        center: root.modal
        presented: root.modal !== null && root.page.showingShare
        onCloseRequested: root.page.showingShare = false
        dialog: Component {
            // The sheet keeps its size, scaled down in a window too small for it.
            Item {
                objectName: "historyShareSheet"
                width: shareView.width * fit
                height: shareView.height * fit
                readonly property real fit: Math.min(1, (root.Window.height - 48) / shareView.height)
                RideShareSheet {
                    id: shareSheet
                    Component.onCompleted: DeskRideShare.showRide(shareSheet, root.host)
                }
                RideShareView {
                    id: shareView
                    sheet: shareSheet
                    transformOrigin: Item.TopLeft
                    scale: parent.fit
                    onDone: root.page.showingShare = false
                }
            }
        }
    }

    // "Delete this ride?" or "Mark as a real ride?" over a dimmed page; a click on the dimmed
    // area keeps the ride as it is.
    Item {
        objectName: "historyConfirmation"
        anchors.fill: parent
        visible: opacity > 0
        // While it fades out it takes no click: the first click after a choice reaches the page.
        enabled: root.page.confirmingDelete || root.page.confirmingReal
        opacity: root.page.confirmingDelete || root.page.confirmingReal ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: TarvikMotion.layerFade; easing.type: Easing.OutQuad } }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.5)
            // The backdrop; Escape and the question's own buttons answer from the keys.
            MouseArea { property bool pointerOnly: true; anchors.fill: parent; onClicked: root.page.dismissConfirmation() }
        }
        DeskShadow {
            objectName: "historyConfirmationShadow"
            anchors.fill: confirmDialog
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, 0.45)
            radius: 40
            offsetY: 16
            cornerRadius: 16
        }
        DeskConfirmDialog {
            id: confirmDialog
            readonly property bool real: root.page.confirmingReal
            anchors.centerIn: parent
            // Answers no key while it fades out.
            shown: root.page.confirmingDelete || root.page.confirmingReal
            radius: 16
            title: real ? qsTr("Mark as a real ride?") : qsTr("Delete this ride?")
            message: real ? qsTr("It will sync to tarvik and go to your connected apps, like your other rides.")
                          : qsTr("This removes the ride and its recorded data permanently.")
            keepTitle: real ? qsTr("Cancel") : qsTr("Keep ride")
            confirmTitle: real ? qsTr("Mark as real ride") : qsTr("Delete")
            destructive: !real
            onKeep: root.page.dismissConfirmation()
            onConfirm: real ? root.page.markReal() : root.page.deleteRide()
        }
    }
}
