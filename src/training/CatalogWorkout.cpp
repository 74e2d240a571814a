/*
 * Builds library entries for rides defined in code.
 */
#include "training/CatalogWorkout.h"

namespace tarvik {

CatalogWorkout CatalogWorkout::builtIn(std::string id, Workout workout)
{
    CatalogWorkout entry;
    entry.id = std::move(id);
    // Must come before the move below, which empties `workout`.
    entry.metrics = WorkoutMetrics(workout);
    entry.workout = std::move(workout);
    entry.visibility = WorkoutVisibility::private_;
    return entry;
}

} // namespace tarvik
