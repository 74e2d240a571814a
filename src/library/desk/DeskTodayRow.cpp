/*
 * Fills the Today row: plans take the free places first, and suggestions get whatever is left. The
 * ids of the placed plans are handed on as exclusions, so a planned workout is not suggested
 * again.
 */
#include "library/desk/DeskTodayRow.h"

#include <algorithm>

namespace tarvik {

std::vector<DeskTodayEntry> DeskTodayRow::build(const std::vector<DeskTodayEntry>& plans,
                                                const std::vector<DeskLibraryMatch>& from,
                                                const DeskRideCounts& rideCounts, int columns)
{
    // Clamped at 0, so fewer than two columns give an empty row instead of a negative size.
    const int room = std::max(columns - 2, 0);
    std::vector<DeskTodayEntry> row;
    std::set<std::string> planned;
    for (const DeskTodayEntry& plan : plans) {
        if (static_cast<int>(row.size()) >= room)
            break;
        // Plans are not checked against each other; the same workout planned twice takes two
        // places.
        row.push_back(plan);
        planned.insert(plan.item.id);
    }
    for (CatalogWorkout& item : suggestions(from, rideCounts, planned, room - static_cast<int>(row.size())))
        row.push_back({std::nullopt, std::move(item)});
    return row;
}

std::vector<CatalogWorkout> DeskTodayRow::suggestions(const std::vector<DeskLibraryMatch>& from,
                                                      const DeskRideCounts& rideCounts,
                                                      const std::set<std::string>& excluding, int count)
{
    if (count <= 0)
        return {};
    // Two groups of pointers, so only the workouts that make the cut are copied.
    std::vector<const CatalogWorkout*> fresh;
    std::vector<const CatalogWorkout*> ridden;
    for (const DeskLibraryMatch& match : from) {
        const CatalogWorkout& item = match.item();
        if (excluding.contains(item.id))
            continue;
        (rideCounts.count(item) > 0 ? ridden : fresh).push_back(&item);
        if (static_cast<int>(fresh.size()) >= count)
            break; // never-ridden ones come first, so the rest cannot make the cut
    }
    std::vector<CatalogWorkout> list;
    // Ridden workouts just fill up: for a count of 3 and matches r (ridden), n1, n2, the result is
    // n1, n2, r. If there are too few matches, the list is shorter than count.
    for (const auto* group : {&fresh, &ridden}) {
        for (const CatalogWorkout* item : *group) {
            if (static_cast<int>(list.size()) >= count)
                return list;
            list.push_back(*item);
        }
    }
    return list;
}

} // namespace tarvik
