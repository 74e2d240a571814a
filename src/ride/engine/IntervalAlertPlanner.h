#pragma once

#include "ride/engine/IntervalAlert.h"
#include "training/WorkoutSchedule.h"

#include <vector>

namespace tarvik {

// The interval alerts of a stretch of ride time, for the ride sounds and the ride screen.
struct IntervalAlertPlanner {
    IntervalAlertPlanner() = delete;

    // At most one alert for the span (from, to]: the start of an interval that begins in it, or
    // else a countdown 3, 2 or 1 s before the end of a segment of 8 s or more other than the last.
    static std::vector<IntervalAlert> events(const WorkoutSchedule& schedule, double from, double to);
};

} // namespace tarvik
