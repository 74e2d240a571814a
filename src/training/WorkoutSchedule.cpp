#include "training/WorkoutSchedule.h"

#include "training/TrainingLog.h"
#include "training/Workout.h"
#include "training/WorkoutValidationError.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik {
namespace {

std::string wholePercent(double fraction)
{
    // std::round goes half away from zero; validated targets keep the value small.
    const long long percent = static_cast<long long>(std::round(fraction * 100.0));
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, percent);
    return std::string(buffer, result.ptr);
}

std::string label(const WorkoutLeaf& leaf)
{
    switch (leaf.kind) {
    case ScheduleSegment::Kind::steady: return "Steady " + wholePercent(leaf.low.value_or(0.0)) + "%";
    case ScheduleSegment::Kind::warmup: return "Warm-up";
    case ScheduleSegment::Kind::cooldown: return "Cool-down";
    // Workout interval where power rises or falls steadily.
    case ScheduleSegment::Kind::ramp: return "Ramp";
    case ScheduleSegment::Kind::freeRide: return "Free ride";
    }
    return {};
}

} // namespace

WorkoutSchedule::WorkoutSchedule(const Workout& workout)
{
    try {
        workout.validate();
    } catch (const WorkoutValidationError& error) {
        TrainingLog::noteFailure("workout schedule", error);
        return;
    }

    double t = 0.0;
    for (const WorkoutLeaf& leaf : workout.leaves()) {
        if (!(leaf.duration > 0.0))
            continue;
        segments.push_back({t, t + leaf.duration, leaf.low, leaf.high, label(leaf), leaf.kind, leaf.cadence});
        for (const WorkoutCue& cue : leaf.cues)
            if (cue.offset < leaf.duration)
                cues.push_back({t + cue.offset, cue.message});
        t += leaf.duration;
    }
    total = t;
    std::stable_sort(cues.begin(), cues.end(),
                     [](const ScheduledCue& a, const ScheduledCue& b) { return a.time < b.time; });
}

const ScheduleSegment* WorkoutSchedule::segment(double t) const
{
    // Segments are back to back and each starts where the previous one ended, so the one that
    // holds t is the last one starting at or before it. The ride asks once a second per view;
    // a search keeps that cheap for the longest workouts.
    if (!(t >= 0.0))
        return nullptr;
    auto after = std::upper_bound(segments.begin(), segments.end(), t,
                                  [](double time, const ScheduleSegment& s) { return time < s.start; });
    if (after == segments.begin())
        return nullptr;
    const ScheduleSegment& candidate = *(after - 1);
    return t < candidate.end ? &candidate : nullptr;
}

} // namespace tarvik
