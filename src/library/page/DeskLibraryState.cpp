/*
 * Stores each new value before its signal goes out, so a slot that reads back already sees it.
 */
#include "library/page/DeskLibraryState.h"

namespace tarvik {

void DeskLibraryState::setQuery(DeskLibraryQuery value)
{
    if (value == current)
        return;
    current = std::move(value);
    emit queryChanged();
}

void DeskLibraryState::setRideCounts(DeskRideCounts value)
{
    counts = std::move(value);
    emit rideCountsChanged();
}

} // namespace tarvik
