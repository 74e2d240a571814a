#include "ride/start/RideMotionTimeline.h"

namespace tarvik {

bool RideMotionTimeline::frame(double now, bool paused)
{
    if (paused)
        return false;
    // A clock that went back starts the timeline afresh; display frames a hair early (vsync
    // jitter, rounding) still count.
    if (last && now >= *last && now - *last < minimumInterval() - jitter)
        return false;
    last = now;
    return true;
}

} // namespace tarvik
