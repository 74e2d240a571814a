#pragma once

#include "library/desk/DeskLibraryEntry.h"
#include "library/desk/DeskLibraryFeed.h"
#include "library/desk/DeskLibraryPhase.h"
#include "library/desk/DeskLibraryQuery.h"

#include <vector>

namespace tarvik {

// The rules of the library page's state: the entries it filters (rebuilt only when the displayed
// items change), its phase and whether the next page of the shared library is due. The
// observable state around it lives with the page model.
class DeskLibraryPageState {
public:
    // Empty while the feed is loading (the caches stay); otherwise the cached entries, rebuilt
    // when the displayed items differ from the cached ones.
    const DeskLibraryEntries& entries(const DeskLibraryFeed& feed);
    static DeskLibraryPhase phase(const DeskLibraryFeed& feed, const DeskLibraryQuery& query);
    static bool needsNextPage(const DeskLibraryFeed& feed);

    const std::vector<CatalogWorkout>& cachedItems() const { return items; }
    const DeskLibraryEntries& cachedEntries() const { return built; }
    // How many times the entries were built; the page's redraws must not rebuild them.
    int builds() const { return buildCount; }

private:
    std::vector<CatalogWorkout> items;
    DeskLibraryEntries built;
    DeskLibraryEntries none;
    int buildCount = 0;
};

} // namespace tarvik
