/*
 * Turns library workouts into picker rows and a chosen workout into its minutes and text lines,
 * holding no state. rows() leaves the filtering to DeskHostDraft::pickableWorkouts and adds the
 * selection mark.
 */
#include "hosting/DeskHostWorkoutPick.h"

#include "events/DeskHostDraft.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::vector<DeskHostWorkoutRow> DeskHostWorkoutPick::rows(const std::vector<CatalogWorkout>& library,
                                                          const std::string& query,
                                                          const std::optional<std::string>& selected)
{
    std::vector<DeskHostWorkoutRow> out;
    for (CatalogWorkout& item : DeskHostDraft::pickableWorkouts(library, query)) {
        // The name is compared before the item is moved into its row, because a moved-from name
        // could no longer be relied on.
        const bool chosen = selected && item.workout.name == *selected;
        out.push_back({std::move(item), chosen});
    }
    return out;
}

std::string DeskHostWorkoutPick::emptyText(bool libraryEmpty)
{
    return StringTable::lookup(libraryEmpty ? "Your library is still loading." : "No workout matches.");
}

int DeskHostWorkoutPick::minutes(const Workout& workout)
{
    const double seconds = workout.totalDuration();
    // Casting NaN or infinity to int is undefined, so these are caught before the cast, together
    // with zero and negative durations.
    if (!std::isfinite(seconds) || seconds <= 0)
        return 1;
    // Rounding up keeps the ride from ending before the workout: 870 seconds are 14.5 minutes and
    // become 15.
    return std::max(1, static_cast<int>(std::ceil(seconds / 60)));
}

std::string DeskHostWorkoutPick::boxLine(const Workout& workout)
{
    return durationLabel(workout.totalDuration()) + " · " +
           StringTable::lookup("Everyone in ERG at their own FTP, kept together");
}

std::string DeskHostWorkoutPick::invitation()
{
    return StringTable::lookup("Pick the workout everyone rides, each in ERG at their own FTP.");
}

std::string DeskHostWorkoutPick::cardLine(const Workout& workout)
{
    return durationLabel(workout.totalDuration()) + " · " + StringTable::lookup("ERG at your FTP, everyone on the same step");
}

} // namespace tarvik
