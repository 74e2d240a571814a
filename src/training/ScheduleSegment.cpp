/*
 * Interpolates a segment's power target linearly over time.
 */
#include "training/ScheduleSegment.h"

#include <algorithm>

namespace tarvik {

std::optional<double> ScheduleSegment::powerFTP(double t) const
{
    if (!startPowerFTP || !endPowerFTP)
        return std::nullopt;
    // Halfway through a segment from 0.5 to 1.0, progress is 0.5 and the target 0.75.
    const double progress = std::min(std::max((t - start) / (end - start), 0.0), 1.0);
    return *startPowerFTP + (*endPowerFTP - *startPowerFTP) * progress;
}

} // namespace tarvik
