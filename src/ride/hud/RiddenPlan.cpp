#include "ride/hud/RiddenPlan.h"

#include <algorithm>

namespace tarvik {

void RiddenPlan::follow(const RideState& state)
{
    const double now = state.isOpenEnded ? 0.0 : std::max(state.elapsed - state.ridden, 0.0);
    const double before = skipped();
    if (now < before)
        skips.clear();
    const double more = now - skipped();
    if (more > 0)
        skips.push_back({state.elapsed - more, state.elapsed});
}

double RiddenPlan::skipped() const
{
    double total = 0;
    for (const Skip& skip : skips)
        total += skip.to - skip.from;
    return total;
}

WorkoutSchedule RiddenPlan::cut(const WorkoutSchedule& plan) const
{
    if (skips.empty())
        return plan;
    // Plan time to ride time, and whether a plan time was skipped.
    const auto removedBefore = [this](double t) {
        double removed = 0;
        for (const Skip& skip : skips)
            removed += std::clamp(t, skip.from, skip.to) - skip.from;
        return removed;
    };
    WorkoutSchedule out;
    out.total = std::max(plan.total - skipped(), 0.0);
    for (const ScheduleSegment& segment : plan.segments) {
        // The parts of the segment between the skips.
        std::vector<std::pair<double, double>> kept {{segment.start, segment.end}};
        for (const Skip& skip : skips) {
            std::vector<std::pair<double, double>> next;
            for (const auto& [from, to] : kept) {
                if (skip.to <= from || to <= skip.from) {
                    next.push_back({from, to});
                    continue;
                }
                if (from < skip.from)
                    next.push_back({from, skip.from});
                if (skip.to < to)
                    next.push_back({skip.to, to});
            }
            kept = std::move(next);
        }
        for (const auto& [from, to] : kept) {
            ScheduleSegment part = segment;
            part.start = from - removedBefore(from);
            part.end = to - removedBefore(to);
            if (!(part.start < part.end))
                continue;
            if (segment.startPowerFTP && segment.endPowerFTP) {
                part.startPowerFTP = segment.powerFTP(from);
                part.endPowerFTP = segment.powerFTP(to);
            }
            out.segments.push_back(std::move(part));
        }
    }
    for (const ScheduledCue& cue : plan.cues) {
        const bool inSkip = std::any_of(skips.begin(), skips.end(),
                                        [&](const Skip& skip) { return skip.from <= cue.time && cue.time < skip.to; });
        if (!inSkip)
            out.cues.push_back({cue.time - removedBefore(cue.time), cue.message});
    }
    return out;
}

} // namespace tarvik
