#pragma once

#include "ride/engine/RideState.h"
#include "training/WorkoutSchedule.h"

#include <vector>

namespace tarvik {

// The plan as the rider has ridden it, on the ride's own time axis: a skip cuts the rest of the
// step from the plan where it was skipped, so the steps after it move up to the time ridden and
// the records, which never skip, stay under their own steps. Follows the ride state update by
// update; a ride first seen with seconds already skipped (one restored after a crash) has them
// cut where it is first seen, since the state does not say where they were.
struct RiddenPlan {
    // Plan seconds [from, to) skipped.
    struct Skip {
        double from = 0;
        double to = 0;
        friend bool operator==(const Skip&, const Skip&) = default;
    };

    std::vector<Skip> skips;

    // The skips of the ride as of `state`; a state with fewer seconds skipped than seen so far
    // is another ride, whose skips start afresh.
    void follow(const RideState& state);
    // The seconds skipped so far.
    double skipped() const;
    // `plan` with the skipped seconds cut out and what follows each cut moved up by them; a
    // ramp cut through keeps its targets at the cut.
    WorkoutSchedule cut(const WorkoutSchedule& plan) const;
};

} // namespace tarvik
