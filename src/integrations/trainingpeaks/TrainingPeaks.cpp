/*
 * Filters a list of scheduled workouts by id prefix and date into a new list and sorts that by
 * date.
 */
#include "integrations/trainingpeaks/TrainingPeaks.h"

#include <algorithm>

namespace tarvik {

std::vector<ScheduledWorkout> TrainingPeaks::upcoming(const std::vector<ScheduledWorkout>& workouts, Date now,
                                                      const Calendar& calendar)
{
    // The cut is the start of the day rather than `now`, so a workout dated midnight still counts
    // at 15:00.
    const Date today = calendar.startOfDay(now);
    std::vector<ScheduledWorkout> kept;
    // `rfind` from position 0 can match only at the very start, so an id holding the prefix
    // further in is passed over.
    for (const auto& workout : workouts)
        if (workout.id.rfind(idPrefix, 0) == 0 && workout.date >= today)
            kept.push_back(workout);
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
    return kept;
}

} // namespace tarvik
