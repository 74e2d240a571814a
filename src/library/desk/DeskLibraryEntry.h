#pragma once

#include "library/desk/DeskCategory.h"
#include "training/CatalogWorkout.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvik {

// The searchable form of one catalogue workout, folded once per catalogue change so a query only
// folds what the rider typed.
struct DeskLibraryEntry {
    CatalogWorkout item;
    DeskCategory category = DeskCategory::recovery;
    std::string name;        // the folded workout name
    std::string extra;       // category title and raw value, listed type, effort label, author
    std::string description; // folded, empty without one

    explicit DeskLibraryEntry(CatalogWorkout item);
};

// Entries are shared, so matches, sections and cards point at one copy of each workout.
using DeskLibraryEntries = std::vector<std::shared_ptr<const DeskLibraryEntry>>;

DeskLibraryEntries makeDeskLibraryEntries(const std::vector<CatalogWorkout>& items);

// The rider's own workouts: created ("user:") and imported ("imported:").
bool isOwnWorkoutID(const std::string& id);

} // namespace tarvik
