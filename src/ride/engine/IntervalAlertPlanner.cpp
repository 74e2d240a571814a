/*
 * Looks for a segment start in the span first, and for a countdown only when no segment begins
 * there.
 */
#include "ride/engine/IntervalAlertPlanner.h"

namespace tarvik {

std::vector<IntervalAlert> IntervalAlertPlanner::events(const WorkoutSchedule& schedule, double from, double to)
{
    if (!(from < to) || schedule.segments.empty())
        return {};
    // Open at the start and closed at the end, so spans that follow on from each other report a
    // shared moment once.
    const auto inSpan = [&](double t) { return from < t && t <= to; };
    for (const ScheduleSegment& segment : schedule.segments) {
        if (!inSpan(segment.start))
            continue;
        // The segment at `to` is reported, not the one found: with starts at 10 and 12, a span
        // from 9 to 13 gives 12.
        const ScheduleSegment* current = schedule.segment(to);
        if (!current)
            return {};
        return {IntervalAlert::started(current->start)};
    }
    // The end of the workout itself gets no countdown.
    for (std::size_t i = 0; i + 1 < schedule.segments.size(); ++i) {
        const ScheduleSegment& segment = schedule.segments[i];
        if (!(segment.end - segment.start >= 8.0))
            continue;
        const double boundary = segment.end;
        // Counting up from 1 lets the nearest countdown win when a span covers several.
        for (int left = 1; left <= 3; ++left)
            if (inSpan(boundary - left))
                return {IntervalAlert::upcoming(boundary, left)};
    }
    return {};
}

} // namespace tarvik
