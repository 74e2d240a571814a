/*
 * Takes the larger end of each segment that has both targets, scales it by `bias` and adds 12 % to
 * the highest result, with 1.2 as floor and as the answer when no segment counts.
 */
#include "training/WorkoutChartCeiling.h"

#include <algorithm>

namespace tarvik {

double chartCeiling(const WorkoutSchedule& schedule, double bias)
{
    double hardest = 0;
    bool any = false;
    for (const auto& s : schedule.segments) {
        if (!s.startPowerFTP || !s.endPowerFTP)
            continue;
        const double v = bias * std::max(*s.startPowerFTP, *s.endPowerFTP);
        hardest = any ? std::max(hardest, v) : v;
        any = true;
    }
    return any ? std::max(1.2, 1.12 * hardest) : 1.2;
}

} // namespace tarvik
