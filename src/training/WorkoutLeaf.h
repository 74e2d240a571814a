#pragma once

#include "training/ScheduleSegment.h"
#include "training/WorkoutCue.h"

#include <optional>
#include <vector>

namespace tarvik {

// One timed step of the flattened workout tree. `low`/`high` are the FTP fractions at its start
// and end; both absent for a free ride. Cue offsets stay relative to the leaf.
struct WorkoutLeaf {
    double duration = 0.0;
    std::optional<double> low;
    std::optional<double> high;
    ScheduleSegment::Kind kind = ScheduleSegment::Kind::steady;
    std::optional<int> cadence;
    std::vector<WorkoutCue> cues;

    friend bool operator==(const WorkoutLeaf&, const WorkoutLeaf&) = default;
};

} // namespace tarvik
