/*
 * Tallies rides per workout and looks the tally up again; each counted ride lands in exactly one
 * of the two maps, so adding both lookups cannot count it twice for a workout.
 */
#include "library/desk/DeskRideCounts.h"

namespace tarvik {

DeskRideCounts::DeskRideCounts(const std::vector<RideSummary>& rides)
{
    for (const RideSummary& ride : rides) {
        if (ride.isSimulation)
            continue;
        if (ride.workoutID)
            ++byID[*ride.workoutID];
        else
            ++byName[ride.name];
    }
}

int DeskRideCounts::count(const CatalogWorkout& item) const
{
    int total = 0;
    if (auto at = byID.find(item.remoteId.value_or(item.id)); at != byID.end())
        total += at->second;
    if (auto at = byName.find(item.workout.name); at != byName.end())
        total += at->second;
    return total;
}

} // namespace tarvik
