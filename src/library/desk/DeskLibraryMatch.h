#pragma once

#include "library/desk/DeskLibraryEntry.h"

#include <memory>

namespace tarvik {

// One entry that passed the library query, with its search score.
struct DeskLibraryMatch {
    std::shared_ptr<const DeskLibraryEntry> entry;
    int score = 0;              // 0 without search words
    bool inDescription = false; // a search word was found only in the description

    const CatalogWorkout& item() const { return entry->item; }
};

} // namespace tarvik
