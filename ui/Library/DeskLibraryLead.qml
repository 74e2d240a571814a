pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.Library

// Above the cards: the page's notices, then by the page's phase a loading indicator, the first
// load's failure with "Try again", nothing while browsing, or the result line with its chips and,
// when nothing matches, the empty state with its fixes.
ColumnLayout {
    id: lead

    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page

    spacing: 18

    Repeater {
        model: lead.page.notices
        delegate: DeskNotice {
            required property libraryNotice modelData
            objectName: "libraryNotice"
            Layout.fillWidth: true
            message: modelData.message
            isError: modelData.isError
            retryTitle: "Retry"
            canRetry: modelData.retry || modelData.retryPlanned
            onRetried: modelData.retry ? lead.page.retry() : lead.page.retryPlanned()
        }
    }

    ColumnLayout {
        objectName: "libraryFailed"
        visible: lead.page.phase === "failed"
        Layout.preferredWidth: lead.width
        Layout.topMargin: 60
        Layout.bottomMargin: 60
        spacing: 10
        DeskText { Layout.alignment: Qt.AlignHCenter; textStyle: "title"; color: Desk.ink2; text: "Could not load workouts" }
        DeskText {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textStyle: "secondary"
            color: Desk.ink2
            text: lead.page.failureMessage
        }
        DeskLink {
            objectName: "libraryTryAgain"
            Layout.alignment: Qt.AlignHCenter
            textStyle: "label"
            text: "Try again"
            // A text button a controller reaches too.
            readonly property bool controllerPrimary: false
            controllerCornerRadius: 8
            Accessible.role: Accessible.Button
            onClicked: lead.page.retry()
        }
    }

    DeskSpinner {
        objectName: "libraryLoading"
        visible: lead.page.phase === "loading"
        running: visible
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 60
        Layout.bottomMargin: 60
        Accessible.name: "Loading workouts"
    }

    RowLayout {
        objectName: "libraryResultLine"
        visible: lead.page.phase === "results"
        Layout.fillWidth: true
        Layout.minimumHeight: 28
        spacing: 8
        // The count and "of" the whole, in digits of equal width so the line keeps still as it counts.
        RowLayout {
            spacing: 4
            DeskText { objectName: "libraryResultCount"; textStyle: "label"; color: Desk.ink; monospacedDigits: true; text: lead.page.resultCountText }
            DeskText { objectName: "libraryResultOf"; visible: text !== ""; textStyle: "secondary"; color: Desk.ink2; monospacedDigits: true; text: lead.page.resultOfText }
        }
        Repeater {
            model: lead.page.chips
            delegate: DeskConstraintChip {
                required property libraryChip modelData
                objectName: "libraryChip." + modelData.index
                title: modelData.title
                removeLabel: modelData.removeLabel
                typed: modelData.typed
                onRemove: lead.page.removeChip(modelData.index)
            }
        }
        DeskLink {
            objectName: "libraryClearAll"
            visible: lead.page.chips.length >= 2
            textStyle: "label"
            text: "Clear all"
            // A text button a controller reaches too.
            readonly property bool controllerPrimary: false
            controllerCornerRadius: 8
            Accessible.role: Accessible.Button
            onClicked: lead.page.clearAll()
        }
        Item { Layout.fillWidth: true }
    }

    ColumnLayout {
        objectName: "libraryEmpty"
        visible: lead.page.showsEmpty
        Layout.preferredWidth: lead.width
        Layout.topMargin: 56
        Layout.bottomMargin: 56
        spacing: 12
        DeskText {
            objectName: "libraryEmptyTitle"
            Layout.alignment: Qt.AlignHCenter
            textStyle: "title"
            color: Desk.ink
            text: lead.page.emptyTitle
        }
        DeskText { Layout.alignment: Qt.AlignHCenter; textStyle: "secondary"; color: Desk.ink2; text: lead.page.emptyDetail }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            spacing: 8
            Repeater {
                model: lead.page.fixes
                delegate: DeskFixButton {
                    required property libraryFix modelData
                    objectName: "libraryFix." + modelData.index
                    title: modelData.title
                    count: modelData.count
                    onChosen: lead.page.applyFix(modelData.index)
                }
            }
            DeskFixButton {
                objectName: "libraryFixClearAll"
                visible: lead.page.offersClearAll
                title: "Clear all"
                onChosen: lead.page.clearAll()
            }
        }
    }
}
