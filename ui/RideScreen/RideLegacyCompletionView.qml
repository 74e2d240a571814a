pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.RideScreen

// The end of a ride that holds no recorded ride: nothing was recorded, or keeping the ride
// failed. It says which, offers to retry a failed save, and otherwise lets the rider leave.
Rectangle {
    id: view

    // The ride screen's model (RideExecutionModel).
    required property RideExecutionModel ride
    readonly property bool failed: ride.saveError !== ""

    objectName: "rideLegacyCompletionView"
    color: VelmoraPalette.canvas

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: bar.height
        contentHeight: column.implicitHeight + 64
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        ColumnLayout {
            id: column
            x: Math.max(24, (parent.width - width) / 2)
            y: 40
            width: Math.min(720, view.width - 48)
            spacing: 24
            EmptyStateView {
                objectName: "nothingRecorded"
                Layout.fillWidth: true
                Layout.preferredHeight: 220
                visible: !view.failed
                symbol: "clock.badge.xmark"
                title: "Nothing recorded"
                message: "The ride ended before any riding time was recorded, so there is nothing to save."
            }
            Text {
                objectName: "legacySaveError"
                Layout.fillWidth: true
                visible: view.failed
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: KitSharedText.font(KitSharedText.Body)
                color: VelmoraPalette.danger
                text: view.ride.saveError
            }
            Text {
                objectName: "legacyRuntimeError"
                Layout.fillWidth: true
                visible: view.ride.runtimeError !== ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: KitSharedText.font(KitSharedText.Footnote)
                color: VelmoraPalette.warning
                text: view.ride.runtimeError
            }
        }
    }

    Rectangle {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: barColumn.implicitHeight + 32
        color: KitColors.material(Appearance.dark)
        ColumnLayout {
            id: barColumn
            x: Math.max(24, (parent.width - width) / 2)
            y: 16
            width: Math.min(720, view.width - 48)
            spacing: 12
            VelmoraButton {
                objectName: "legacyActionButton"
                Layout.fillWidth: true
                text: view.failed ? "Retry saving" : "Done"
                onClicked: {
                    if (view.failed) {
                        view.ride.retrySaving()
                    } else {
                        DeskAnalytics.tap("summary.done")
                        view.ride.done()
                    }
                }
            }
            Text {
                objectName: "legacyReviewError"
                Layout.fillWidth: true
                visible: view.ride.reviewError !== ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: KitSharedText.font(KitSharedText.Footnote)
                color: VelmoraPalette.danger
                text: view.ride.reviewError
            }
            Text {
                objectName: "legacyUploadError"
                Layout.fillWidth: true
                visible: view.ride.uploadQueueError !== ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: KitSharedText.font(KitSharedText.Footnote)
                color: VelmoraPalette.danger
                text: view.ride.uploadQueueError
            }
        }
    }
}
