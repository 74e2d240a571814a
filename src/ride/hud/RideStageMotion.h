#pragma once

#include "ride/engine/RideState.h"
#include "ride/hud/RideMotion.h"

#include <optional>

namespace tarvik {

// The stage's two tweens: elapsed time (snapping beyond 3 s) and distance along the course
// (snapping beyond 60 m), retargeted at every ride state and frozen at their targets while the
// ride stands (paused, complete, no state or a dropped trainer).
class RideStageMotion {
public:
    static constexpr double elapsedSnap = 3.0;
    static constexpr double distanceSnap = 60.0;

    void update(const std::optional<RideState>& state, bool trainerDropped, Date now);
    const RideMotion& motion() const { return current; }
    // A distance tween to go on from while there is none yet (the warm-up's, lowered by its laps).
    void seedDistance(const RideTween& tween)
    {
        if (!current.distance)
            current.distance = tween;
    }

private:
    RideMotion current;
    bool seen = false;
};

} // namespace tarvik
