pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Library

// The previewed workout's sheet in the window's modal layer (over the dimmed page, with the
// layer's shadow and ease), for any page that previews workouts through the library page;
// closing it in any way lets the library page carry out what was chosen in it.
Item {
    id: preview

    // The DeskLibraryPageModel whose preview this shows.
    required property DeskLibraryPageModel page
    // The window's modal centre (DeskModalCenter).
    property var modal: null

    objectName: "libraryPreviewHost"
    // The sheet went: the host takes the keys back from the modal layer.
    signal closed()

    DeskModalPresenter {
        center: preview.modal
        presented: preview.page !== null && preview.page.previewOpen && preview.page.sheet !== null
        // The dimmed page was clicked.
        onCloseRequested: if (preview.page) preview.page.closePreview()
        onDismissed: preview.closed()
        dialog: Component {
            Rectangle {
                objectName: "libraryPreview"
                width: 1020
                height: 580
                radius: 16
                color: Desk.dayCard
                // The import's note for the workout it made, above the sheet and over the veil, on
                // the sheet's own card colour so it reads as well as the sheet does.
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
    }
}
