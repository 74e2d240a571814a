#pragma once

#include "ride/engine/RideState.h"
#include "ride/hud/RideMotion.h"

namespace tarvik {

// The stage's two tweens: elapsed time (snapping beyond 3 s) and distance along the course
// (snapping beyond 60 m), retargeted at every ride state.
class RideStageMotion {
public:
    static constexpr double elapsedSnap = 3.0;
    static constexpr double distanceSnap = 60.0;

    void update(const RideState& state, Date now)
    {
        RideTween::retarget(current.elapsed, state.elapsed, elapsedSnap, now);
        if (state.route)
            RideTween::retarget(current.distance, state.route->distanceMeters, distanceSnap, now);
        else
            current.distance.reset();
        current.paused = state.isPaused;
    }
    const RideMotion& motion() const { return current; }

private:
    RideMotion current;
};

} // namespace tarvik
