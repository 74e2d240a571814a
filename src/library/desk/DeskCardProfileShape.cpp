/*
 * Turns a workout's schedule into box coordinates in two passes: the first finds the ceiling over
 * all segments, the second places each segment against it. Time maps to x and power to y, which
 * grows downwards.
 */
#include "library/desk/DeskCardProfileShape.h"

#include "training/TrainingZoneSet.h"
#include "training/WorkoutSchedule.h"

#include <algorithm>

namespace tarvik {

DeskCardProfileShape::DeskCardProfileShape(const Workout& workout, const TrainingZoneSet& zones, int riderFTP, double w,
                                           double h)
{
    const WorkoutSchedule schedule(workout);
    // Written as a negation so that a NaN total also stops here, before it is used as a divisor.
    if (!(schedule.total > 0) || w <= 0 || h <= 0)
        return;
    double ceiling = 1.2;
    // A free-ride segment counts as 0 and cannot raise the ceiling.
    for (const ScheduleSegment& s : schedule.segments)
        ceiling = std::max({ceiling, s.startPowerFTP.value_or(0) * 1.05, s.endPowerFTP.value_or(0) * 1.05});
    const int ftp = std::max(riderFTP, 1);
    auto zoneOf = [&](double fraction) {
        const double watts = fraction * ftp;
        for (std::size_t i = 0; i < zones.upperBounds.size(); ++i) {
            // The half watt keeps targets that round to the bound inside its zone: with a bound of
            // 110, 110.4 W is still index 0 and 110.5 W is index 1.
            if (watts < zones.upperBounds[i] + 0.5)
                return static_cast<int>(i);
        }
        return static_cast<int>(zones.upperBounds.size());
    };
    for (const ScheduleSegment& s : schedule.segments) {
        const double x0 = s.start / schedule.total * w;
        // Half a point at least, so that a short step still shows.
        const double x1 = std::max(x0 + 0.5, s.end / schedule.total * w);
        if (!s.startPowerFTP || !s.endPowerFTP) {
            pieces.push_back({x0, x1, h - 6, h - 3, 0, true});
            continue;
        }
        const double y0 = h - std::clamp(*s.startPowerFTP / ceiling, 0.02, 1.0) * h;
        const double y1 = h - std::clamp(*s.endPowerFTP / ceiling, 0.02, 1.0) * h;
        pieces.push_back({x0, x1, y0, y1, zoneOf(std::max(*s.startPowerFTP, *s.endPowerFTP)), false});
    }
}

} // namespace tarvik
