#include "ride/hud/RideStageMotion.h"

namespace tarvik {

void RideStageMotion::update(const std::optional<RideState>& state, bool trainerDropped, Date now)
{
    if (state)
        RideTween::retarget(current.elapsed, state->elapsed, elapsedSnap, now);
    if (state && state->route)
        RideTween::retarget(current.distance, state->route->distanceMeters, distanceSnap, now);
    else
        current.distance.reset();
    const bool paused = !state || state->isPaused || state->isComplete || trainerDropped;
    if (paused && !current.paused && seen) {
        // The shown values stop at the last target; the next retarget moves on from there.
        for (auto* tween : {&current.elapsed, &current.distance})
            if (*tween)
                (*tween)->from = (*tween)->to;
    }
    current.paused = paused;
    seen = true;
}

} // namespace tarvik
