/*
 * Rates a workout by its stress per hour of length, and lists a set of ratings in the order of
 * allWorkoutDifficulties.
 */
#include "library/desk/DeskEffort.h"

namespace tarvik {

WorkoutDifficulty DeskEffort::level(const CatalogWorkout& item)
{
    const double hours = item.metrics.duration / 3600.0;
    // Written as a negated test so that a NaN length is caught too, and the division below never
    // sees zero.
    if (!(hours > 0.0))
        return WorkoutDifficulty::easy;
    const double perHour = item.metrics.tss / hours;
    if (perHour < 60.0)
        return WorkoutDifficulty::easy;
    // A bound belongs to the harder level: 45 minutes with a stress of 60 is 60 / 0.75 = 80, which
    // is hard.
    if (perHour < 80.0)
        return WorkoutDifficulty::moderate;
    if (perHour < 100.0)
        return WorkoutDifficulty::hard;
    return WorkoutDifficulty::veryHard;
}

std::vector<WorkoutDifficulty> DeskEffort::ordered(const std::set<WorkoutDifficulty>& efforts)
{
    std::vector<WorkoutDifficulty> list;
    for (WorkoutDifficulty level : allWorkoutDifficulties) {
        if (efforts.contains(level))
            list.push_back(level);
    }
    return list;
}

} // namespace tarvik
