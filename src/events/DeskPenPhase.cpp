/*
 * Sorts the seconds left until the start into one of four phases and fills only that phase's own
 * fields.
 */
#include "events/DeskPenPhase.h"

#include <algorithm>

namespace tarvik {

DeskPenPhase::DeskPenPhase(Date start, Date now)
{
    const double t = start.secondsSince(now);
    if (t >= 600) {
        kind = Kind::notOpen;
        opensIn = t - 600;
    } else if (t >= 30) {
        kind = Kind::warmUp;
        callUpIn = t - 30;
        // At t = 315 this gives 1 - 285 / 570 = 0.5, half of the warm-up.
        progress = std::clamp(1 - (t - 30) / 570, 0.0, 1.0);
    } else if (t >= 0) {
        kind = Kind::callUp;
        startIn = t;
    } else {
        kind = Kind::started;
        late = t < -3;
    }
}

} // namespace tarvik
