/*
 * Replaces or keeps a tween when a new target arrives.
 */
#include "ride/hud/RideTween.h"

namespace tarvik {

void RideTween::retarget(std::optional<RideTween>& tween, double to, double snapBeyond, Date at)
{
    if (!tween) {
        tween = RideTween {to, to, Date(-1e12)};
        return;
    }
    if (to == tween->to)
        return;
    // Read before the tween is replaced: the gap counts from the shown value, not from the old
    // target.
    const double shown = tween->value(at);
    const double gap = to - shown;
    const double from = (gap > snapBeyond || gap < 0) ? to : shown;
    tween = RideTween {from, to, at};
}

} // namespace tarvik
