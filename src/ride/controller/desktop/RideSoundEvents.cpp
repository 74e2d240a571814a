#include "ride/controller/desktop/RideSoundEvents.h"

#include "ride/engine/IntervalAlertPlanner.h"
#include "ride/engine/RidePlanReadout.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Intervals closer than this (in FTP) sound like a plain interval start.
constexpr double sameTargetFTP = 0.005;

// The planned FTP fraction at `t`, or none outside the plan and in free-ride segments. A
// segment without length counts as being at its start.
std::optional<double> targetFTP(const WorkoutSchedule& schedule, double t)
{
    const ScheduleSegment* segment = schedule.segment(t);
    return segment ? RidePlanReadout::fraction(*segment, t) : std::nullopt;
}

RideSound intervalStartSound(const WorkoutSchedule& schedule, double before, double start)
{
    const auto oldTarget = targetFTP(schedule, before);
    const auto newTarget = targetFTP(schedule, start);
    if (oldTarget && newTarget && std::abs(*newTarget - *oldTarget) > sameTargetFTP)
        return *newTarget > *oldTarget ? RideSound::intervalHarder : RideSound::intervalEasier;
    return RideSound::intervalStart;
}

} // namespace

std::vector<RideSound> RideSoundEvents::events(const std::optional<RideState>& from, const std::optional<RideState>& to,
                                               const WorkoutSchedule& schedule)
{
    if (!to)
        return {};
    if (!from || from->isComplete) {
        if (to->isComplete)
            return {};
        return {RideSound::start};
    }
    if (to->isComplete) {
        if (to->elapsed >= to->total)
            return {RideSound::finish};
        return {};
    }

    std::vector<RideSound> sounds;
    // An automatic pause (stop detection, trainer dropout) comes and goes without a sound.
    if (from->isPaused && !from->isAutoPaused && !to->isPaused)
        sounds.push_back(RideSound::start);
    else if (!from->isPaused && to->isPaused && !to->isAutoPaused)
        sounds.push_back(RideSound::pause);
    if (from->gear != to->gear || from->intensityBias != to->intensityBias)
        sounds.push_back(RideSound::shift);
    for (const IntervalAlert& alert : IntervalAlertPlanner::events(schedule, from->elapsed, to->elapsed)) {
        if (alert.kind == IntervalAlert::Kind::upcoming)
            sounds.push_back(RideSound::countdown);
        else
            sounds.push_back(intervalStartSound(schedule, from->elapsed, alert.time));
    }
    if (!sounds.empty())
        return sounds;

    const bool cueInSpan = std::any_of(schedule.cues.begin(), schedule.cues.end(), [&](const ScheduledCue& cue) {
        return cue.time > from->elapsed && cue.time <= to->elapsed;
    });
    if (cueInSpan)
        return {RideSound::cue};
    return {};
}

} // namespace tarvik
