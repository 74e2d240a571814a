#pragma once

#include "account/sync/ScheduledWorkout.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <vector>

namespace tarvik {

// The TrainingPeaks side of the calendar: the scheduled workouts copied from the rider's plan
// carry ids beginning "trainingpeaks-".
struct TrainingPeaks {
    static constexpr const char* idPrefix = "trainingpeaks-";

    // The TrainingPeaks workouts from the start of today on, earliest first; equal dates keep
    // their order. Pure.
    static std::vector<ScheduledWorkout> upcoming(const std::vector<ScheduledWorkout>& workouts, Date now,
                                                  const Calendar& calendar);
};

} // namespace tarvik
