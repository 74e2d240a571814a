/*
 * Derives the interval card's texts, zone and progress from the struct's own fields and a schedule
 * segment. step() builds the texts and takes its zone from zone(); the progress() that takes a
 * motion finds the current segment through window() and passes it to the static one.
 */
#include "ride/hud/DeskRideSteps.h"

#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideFormat.h"
#include "ride/engine/RidePlanReadout.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::optional<int> DeskRideSteps::zone(const ScheduleSegment& segment) const
{
    if (!segment.startPowerFTP || !segment.endPowerFTP)
        return std::nullopt;
    // A ramp counts by its midpoint, so 0.5 to 0.75 at FTP 200 and bias 1 gives 125 W.
    const double mean = state.intensityBias * ((*segment.startPowerFTP + *segment.endPowerFTP) / 2 * ftp);
    const auto bounds = zones.boundaries();
    // The comparison is strict, so a mean exactly on a boundary belongs to the zone above it; the
    // index is zero-based.
    const auto above = std::find_if(bounds.begin(), bounds.end(), [&](double b) { return b > mean; });
    return static_cast<int>(above == bounds.end() ? zones.upperBounds.size() : above - bounds.begin());
}

DeskRideSteps::Step DeskRideSteps::step(const ScheduleSegment& segment) const
{
    Step s;
    s.length = stepLength(std::round(segment.end - segment.start), StepLengthStyle::units);
    s.target = RidePlanReadout {schedule, ftp, state.intensityBias, state.isOpenEnded}.text(segment);
    if (segment.cadence)
        s.cadence = std::to_string(*segment.cadence) + " rpm";
    s.zone = zone(segment);
    return s;
}

std::string DeskRideSteps::timeLeft(const ScheduleSegment& segment) const
{
    return rideClockTime(std::max(segment.end - state.elapsed, 0.0));
}

double DeskRideSteps::progress(const ScheduleSegment& segment, double e)
{
    if (!(segment.start < segment.end) || !std::isfinite(e))
        return 0;
    return std::clamp((e - segment.start) / (segment.end - segment.start), 0.0, 1.0);
}

double DeskRideSteps::progress(const RideMotion& motion, Date now) const
{
    const auto w = window();
    // An empty schedule gives current 0 and count 0, and stops here before the indexing below.
    if (w.current < 0 || w.current >= w.count)
        return 0;
    const double e = motion.elapsed ? motion.elapsed->value(now) : state.elapsed;
    return progress(schedule.segments[static_cast<std::size_t>(w.current)], e);
}

} // namespace tarvik
