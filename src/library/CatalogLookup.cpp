/*
 * Finds a ride's workout in two passes, so an id match late in the list beats a name match early
 * in it.
 */
#include "library/CatalogLookup.h"

namespace tarvik {

std::optional<CatalogWorkout> rerunWorkout(const RideSummary& summary, const std::vector<CatalogWorkout>& items)
{
    // The guard matters beyond the dereference: an empty `workoutID` would equal the empty
    // `remoteId` of any item without one.
    if (summary.workoutID)
        for (const auto& item : items)
            if (item.id == *summary.workoutID || item.remoteId == summary.workoutID)
                return item;
    for (const auto& item : items)
        if (item.workout.name == summary.name)
            return item;
    return std::nullopt;
}

} // namespace tarvik
