/*
 * Decides which shifts have room left, on the gear or on the intensity bias.
 */
#include "ride/engine/RideState.h"

namespace tarvik {

bool RideState::canShiftDown() const
{
    if (!ergEnabled || !targetWatts)
        return gear > VirtualGears::lowest;
    // A base of 200 W allows a bias from 0.25 (50 W) to 5 (1000 W); the 1e-9 below absorbs
    // rounding at the bound.
    const double low = powerTargetBaseWatts && *powerTargetBaseWatts > 0 ? 50.0 / *powerTargetBaseWatts : 0.5;
    return intensityBias > low + 1e-9;
}

bool RideState::canShiftUp() const
{
    if (!ergEnabled || !targetWatts)
        return gear < VirtualGears::highest;
    const double high = powerTargetBaseWatts && *powerTargetBaseWatts > 0 ? 1000.0 / *powerTargetBaseWatts : 2.0;
    return intensityBias < high - 1e-9;
}

} // namespace tarvik
