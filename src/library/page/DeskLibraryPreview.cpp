/*
 * Keeps one workout open with its sheet; choose() only records the choice and leaves close() to
 * pair it with the workout, so both ways out clear the same state and emit changed() once.
 */
#include "library/page/DeskLibraryPreview.h"

namespace tarvik {

DeskLibraryPreview::DeskLibraryPreview(QObject* parent) : QObject(parent) {}

DeskLibraryPreview::~DeskLibraryPreview() = default;

void DeskLibraryPreview::dropSheet()
{
    // The view may still hold the old sheet in this event; it goes once the event is done.
    if (sheetModel)
        sheetModel->deleteLater();
    // The QPointer clears itself only when the sheet is destroyed, so without this sheet() would
    // still return the one waiting for deletion.
    sheetModel = nullptr;
}

void DeskLibraryPreview::open(const CatalogWorkout& workout, DeskWorkoutSheetModel* sheet)
{
    dropSheet();
    item = workout;
    chosen.reset();
    sheetModel = sheet;
    if (sheet)
        sheet->setParent(this);
    emit changed();
}

std::optional<DeskLibraryPreview::Chosen> DeskLibraryPreview::choose(Choice choice)
{
    if (!item)
        return std::nullopt;
    chosen = choice;
    return close();
}

std::optional<DeskLibraryPreview::Chosen> DeskLibraryPreview::close()
{
    if (!item)
        return std::nullopt;
    std::optional<Chosen> result;
    if (chosen)
        result = Chosen {*chosen, *item};
    item.reset();
    chosen.reset();
    dropSheet();
    emit changed();
    return result;
}

} // namespace tarvik
