/*
 * Keeps the searchable entries of the displayed workouts and derives the page's phase and paging
 * need from the feed. Only entries changes state; the other two compute their answer from their
 * arguments alone.
 */
#include "library/desk/DeskLibraryPageState.h"

namespace tarvik {

const DeskLibraryEntries& DeskLibraryPageState::entries(const DeskLibraryFeed& feed)
{
    if (!feed.isFeedComplete || !feed.displayedItems)
        return none;
    // Compares the workouts by value, not by pointer, so a list changed in place is noticed and an
    // equal copy causes no rebuild. An empty first list equals the initial cache and builds
    // nothing.
    if (*feed.displayedItems != items) {
        items = *feed.displayedItems;
        built = makeDeskLibraryEntries(items);
        ++buildCount;
    }
    return built;
}

DeskLibraryPhase DeskLibraryPageState::phase(const DeskLibraryFeed& feed, const DeskLibraryQuery& query)
{
    // An error is tested first, so it shows even when the feed is complete.
    if (feed.initialError)
        return {DeskLibraryPhase::Kind::failed, *feed.initialError};
    if (!feed.isFeedComplete)
        return {DeskLibraryPhase::Kind::loading, {}};
    return {query.browses() ? DeskLibraryPhase::Kind::browsing : DeskLibraryPhase::Kind::searching, {}};
}

bool DeskLibraryPageState::needsNextPage(const DeskLibraryFeed& feed)
{
    // A page error holds back further loading until it is cleared, so a failing request is not
    // repeated by each check.
    return feed.localItemsLoaded && feed.hasMore && !feed.isLoadingPage && !feed.pageError;
}

} // namespace tarvik
