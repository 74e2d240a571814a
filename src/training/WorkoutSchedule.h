#pragma once

#include "training/ScheduleSegment.h"
#include "training/ScheduledCue.h"

#include <optional>
#include <vector>

namespace tarvik {

struct Workout;

// A workout laid out on one time axis: back-to-back segments of positive length and the cues at
// absolute times, sorted by time. Built once from a workout; an invalid workout gives the empty
// schedule (and one support log line).
struct WorkoutSchedule {
    std::vector<ScheduleSegment> segments;
    double total = 0.0;
    std::vector<ScheduledCue> cues;

    WorkoutSchedule() = default;
    explicit WorkoutSchedule(const Workout& workout);

    // The segment with start <= t < end; none before 0, at `total` or later, and for NaN. The
    // pointer is into this schedule and lives as long as it does.
    const ScheduleSegment* segment(double t) const;

    friend bool operator==(const WorkoutSchedule&, const WorkoutSchedule&) = default;
};

} // namespace tarvik
