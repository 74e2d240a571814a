#pragma once

#include "ride/controller/desktop/RideSound.h"
#include "ride/engine/RideState.h"
#include "training/WorkoutSchedule.h"

#include <optional>
#include <vector>

namespace tarvik {

// What a ride should sound like between two successive published states.
struct RideSoundEvents {
    RideSoundEvents() = delete;

    // The sounds in playing order: `start` when a ride begins, `finish` when it is ridden to its
    // end, else the pause change, a shift and the interval alerts of the span, and only when none
    // of those, one `cue` for the workout cues in (old elapsed, new elapsed].
    static std::vector<RideSound> events(const std::optional<RideState>& from, const std::optional<RideState>& to,
                                         const WorkoutSchedule& schedule);
};

} // namespace tarvik
