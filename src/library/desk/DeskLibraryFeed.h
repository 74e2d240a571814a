#pragma once

#include "training/CatalogWorkout.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the library page reads of the library feed, as plain values, so the page's rules need no
// Qt: the feed model fills it.
struct DeskLibraryFeed {
    bool isFeedComplete = false;
    const std::vector<CatalogWorkout>* displayedItems = nullptr; // read only while the feed is complete
    std::optional<std::string> initialError;
    bool localItemsLoaded = false;
    bool hasMore = false;
    bool isLoadingPage = false;
    std::optional<std::string> pageError;
};

} // namespace tarvik
