/*
 * Turns a schedule, an FTP and an intensity bias into targets, interval outlooks, texts and zones.
 * A moment is first resolved to a segment by the schedule, then fraction() interpolates its power,
 * and the result is scaled by FTP and bias. The member forms of targetWatts and outlook pass their
 * own fields to the static forms, so both give the same answers. A segment lacking either its
 * start or its end power is treated as a free ride throughout.
 */
#include "ride/engine/RidePlanReadout.h"

#include "foundation/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik {
namespace {

// The average of start and end, not the power at a moment: 0.5 to 1.0 at FTP 200 and bias 1 gives
// 150 W for the whole segment.
std::optional<double> meanWatts(const ScheduleSegment& segment, int ftp, double bias)
{
    if (!segment.startPowerFTP || !segment.endPowerFTP)
        return std::nullopt;
    return bias * ((*segment.startPowerFTP + *segment.endPowerFTP) / 2.0 * static_cast<double>(ftp));
}

} // namespace

std::optional<double> RidePlanReadout::fraction(const ScheduleSegment& segment, double t)
{
    if (!segment.startPowerFTP || !segment.endPowerFTP)
        return std::nullopt;
    // Staying at 0 for a segment without length avoids dividing by zero. Otherwise a time outside
    // the segment is held at the nearer end; 45 s into a 60 s ramp from 0.5 to 1.0 gives 0.75,
    // hence 0.875.
    double h = 0.0;
    if (segment.start < segment.end)
        h = std::clamp((t - segment.start) / (segment.end - segment.start), 0.0, 1.0);
    return *segment.startPowerFTP + (*segment.endPowerFTP - *segment.startPowerFTP) * h;
}

int RidePlanReadout::zoneIndex(double watts, const TrainingZoneSet& zones)
{
    const std::vector<double> boundaries = zones.boundaries();
    // A value equal to a boundary belongs to the zone above it. NaN is below no boundary and so
    // ends in the top zone.
    for (std::size_t i = 0; i < boundaries.size(); ++i)
        if (watts < boundaries[i])
            return static_cast<int>(i);
    return static_cast<int>(zones.upperBounds.size());
}

long long RidePlanReadout::roundedWatts(double watts)
{
    // Infinities and NaN must be caught before the clamp, and the clamp must come before the cast,
    // since converting a value outside the range of long long is undefined.
    const double rounded = std::round(watts);
    if (!std::isfinite(rounded))
        return 0;
    return static_cast<long long>(std::clamp(rounded, -1e15, 1e15));
}

std::optional<RidePlanTarget> RidePlanReadout::target(double t) const
{
    // This check belongs to target() alone; targetWatts() and outlook() still read the schedule of
    // an open-ended ride.
    if (isOpenEnded)
        return std::nullopt;
    const ScheduleSegment* segment = schedule.segment(t);
    if (!segment)
        return std::nullopt;
    const std::optional<double> f = fraction(*segment, t);
    if (!f)
        return RidePlanTarget::freeRide();
    return RidePlanTarget::watts(intensityBias * (*f * static_cast<double>(ftp)));
}

std::optional<int> RidePlanReadout::targetWatts(double t) const
{
    return targetWatts(schedule, ftp, intensityBias, t);
}

RideIntervalOutlook RidePlanReadout::outlook(double t) const
{
    return outlook(schedule, ftp, intensityBias, t);
}

std::optional<int> RidePlanReadout::targetWatts(const WorkoutSchedule& schedule, int ftp, double intensityBias, double t)
{
    const ScheduleSegment* segment = schedule.segment(t);
    if (!segment)
        return std::nullopt;
    const std::optional<double> f = fraction(*segment, t);
    if (!f)
        return std::nullopt;
    // The product is grouped as in target(), so both start from the same unrounded value. NaN
    // fails the comparison below and gives no target either.
    const double rounded = std::round(intensityBias * (*f * static_cast<double>(ftp)));
    // Bias and FTP are bounded by their owners; a value no watt count can hold is no target.
    if (!(std::abs(rounded) <= static_cast<double>(std::numeric_limits<int>::max())))
        return std::nullopt;
    return static_cast<int>(rounded);
}

RideIntervalOutlook RidePlanReadout::outlook(const WorkoutSchedule& schedule, int ftp, double intensityBias, double t)
{
    const ScheduleSegment* segment = schedule.segment(t);
    if (!segment)
        return RideIntervalOutlook::none();
    RideIntervalOutlook result;
    result.segmentStart = segment->start;
    result.segmentEnd = segment->end;
    // segment() points into the schedule; segments never repeat (their times differ), so its
    // position is the index of the first equal segment.
    result.stepIndex = 1 + static_cast<int>(segment - schedule.segments.data());
    result.stepCount = static_cast<int>(schedule.segments.size());
    result.zoneWatts = meanWatts(*segment, ftp, intensityBias);
    // Looking up the end time finds the following segment because a segment includes its start but
    // not its end. After the last one nothing is found and the next fields stay absent.
    if (const ScheduleSegment* next = schedule.segment(segment->end)) {
        result.nextLabel = next->label;
        result.nextDuration = next->end - next->start;
        // For a ramp this differs from the zone watts: 0.5 to 1.0 at FTP 200 starts at 100 W but
        // has a mean of 150 W.
        result.nextTargetWatts = targetWatts(schedule, ftp, intensityBias, next->start);
        result.nextZoneWatts = meanWatts(*next, ftp, intensityBias);
    }
    result.ftp = ftp;
    return result;
}

std::string RidePlanReadout::text(const ScheduleSegment& segment) const
{
    if (!segment.startPowerFTP || !segment.endPowerFTP)
        return "Free ride";
    const long long low = roundedWatts(intensityBias * (*segment.startPowerFTP * static_cast<double>(ftp)));
    const long long high = roundedWatts(intensityBias * (*segment.endPowerFTP * static_cast<double>(ftp)));
    // Compared after rounding, so a ramp from 249.6 to 250.4 W reads "250 W" and not "250 → 250
    // W".
    if (low == high)
        return formatText("%lld W", low);
    return formatText("%lld \u2192 %lld W", low, high);
}

std::optional<int> RidePlanReadout::zone(const ScheduleSegment& segment, const TrainingZoneSet& zones) const
{
    // The mean stays unrounded, so a value just under a boundary is not lifted into the next zone.
    const std::optional<double> mean = meanWatts(segment, ftp, intensityBias);
    if (!mean)
        return std::nullopt;
    return zoneIndex(*mean, zones);
}

} // namespace tarvik
