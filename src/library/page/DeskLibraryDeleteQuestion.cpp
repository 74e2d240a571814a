/*
 * Holds at most one workout awaiting an answer; ask sets it, and cancel or confirm clears it. The
 * signal goes out after the state has changed, so a listener reads the new title.
 */
#include "library/page/DeskLibraryDeleteQuestion.h"

#include "foundation/StringTable.h"

namespace tarvik {

DeskLibraryDeleteQuestion::DeskLibraryDeleteQuestion(QObject* parent) : QObject(parent) {}

QString DeskLibraryDeleteQuestion::title() const
{
    return item ? QString::fromStdString(localizedText("Delete %@?", item->workout.name)) : QString();
}

bool DeskLibraryDeleteQuestion::ask(const CatalogWorkout& workout)
{
    // Asking about a different workout of the rider's replaces the pending one.
    if (!workout.id.starts_with("user:") || (item && item->id == workout.id))
        return false;
    item = workout;
    emit changed();
    return true;
}

void DeskLibraryDeleteQuestion::cancel()
{
    if (!item)
        return;
    item.reset();
    emit changed();
}

std::optional<CatalogWorkout> DeskLibraryDeleteQuestion::confirm()
{
    if (!item)
        return std::nullopt;
    std::optional<CatalogWorkout> asked = std::move(item);
    // Needed because an optional that was moved from still has a value.
    item.reset();
    emit changed();
    return asked;
}

} // namespace tarvik
