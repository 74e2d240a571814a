#pragma once

#include "library/desk/DeskLibraryMatch.h"
#include "library/desk/DeskRideCounts.h"
#include "integrations/PlannedWorkout.h"
#include "training/CatalogWorkout.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// One workout of the library's Today row: a plan of today, or a suggestion without one.
struct DeskTodayEntry {
    std::optional<PlannedWorkout> plan;
    CatalogWorkout item;

    bool operator==(const DeskTodayEntry&) const = default;
};

namespace DeskTodayRow {
// Today's plans, then suggestions, in the columns − 2 places the quick-ride and summary cards
// leave free.
std::vector<DeskTodayEntry> build(const std::vector<DeskTodayEntry>& plans, const std::vector<DeskLibraryMatch>& from,
                                  const DeskRideCounts& rideCounts, int columns);
// Workouts never ridden first, then those ridden before, each in match order, without the
// excluded ids, cut to `count`.
std::vector<CatalogWorkout> suggestions(const std::vector<DeskLibraryMatch>& from, const DeskRideCounts& rideCounts,
                                        const std::set<std::string>& excluding, int count);
} // namespace DeskTodayRow

} // namespace tarvik
