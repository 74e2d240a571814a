/*
 * Averages the target power of a workout's segments by time, passing over those without a start or
 * end target.
 */
#include "library/desk/DeskAverageTarget.h"

#include "training/PowerTarget.h"
#include "training/WorkoutSchedule.h"

namespace tarvik {

std::optional<int> averageTargetWatts(const Workout& workout, int ftp)
{
    const WorkoutSchedule schedule(workout);
    double weighted = 0.0;
    double length = 0.0;
    for (const ScheduleSegment& segment : schedule.segments) {
        if (!segment.startPowerFTP || !segment.endPowerFTP)
            continue;
        const double seconds = segment.end - segment.start;
        // A ramp counts at its midpoint: 60 s from 0.5 to 0.7 adds 36.
        weighted += seconds * (*segment.startPowerFTP + *segment.endPowerFTP) / 2.0;
        length += seconds;
    }
    if (!(length > 0.0))
        return std::nullopt;
    return PowerTarget::watts(weighted / length, ftp);
}

} // namespace tarvik
