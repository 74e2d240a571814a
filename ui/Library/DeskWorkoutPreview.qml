pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Library

// The previewed workout's sheet over the window, for any page that previews workouts through
// the library page; closing it in any way lets the library page carry out what was chosen in it.
Popup {
    id: preview
    DeskPopupLayer.covers: true

    // The DeskLibraryPageModel whose preview this shows.
    required property DeskLibraryPageModel page

    objectName: "libraryPreview"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    padding: 0
    visible: preview.page !== null && preview.page.previewOpen && preview.page.sheet !== null
    closePolicy: Popup.CloseOnPressOutside
    onClosed: if (preview.page) preview.page.closePreview()
    background: Rectangle { radius: 16; color: Desk.dayCard }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    contentItem: Item {
        implicitWidth: 1020
        implicitHeight: 580
        // The import's note for the workout it made, above the sheet and over the veil, on the
        // sheet's own card colour so it reads as well as the sheet does.
        DeskNotice {
            objectName: "previewNote"
            visible: preview.page !== null && preview.page.previewNote !== ""
            width: parent.width
            y: -height - 12
            radius: 12
            color: Desk.dayCard
            message: preview.page ? preview.page.previewNote : ""
        }
        // A new sheet model is a new sheet.
        Repeater {
            model: preview.page && preview.page.sheet ? [preview.page.sheet] : []
            DesktopWorkoutSheet {
                required property DeskWorkoutSheetModel modelData
                sheet: modelData
                page: preview.page
                workoutID: preview.page.preview.id || ""
                workoutName: preview.page.preview.name || ""
            }
        }
    }
}
