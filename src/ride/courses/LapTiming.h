#pragma once

#include "ride/courses/ClimbTiming.h"
#include "ride/courses/Route.h"

#include <cmath>
#include <optional>
#include <vector>

namespace tarvik {

// The fastest complete lap of a ride, from its records.
namespace LapTiming {

// How far past the line a ride may begin and still have its first lap timed from its first record.
inline constexpr double startAllowanceMeters = 20;

// The fastest complete lap in record steps (seconds): every whole lap of a loop, or start to
// finish of a course that is not one; nothing when no lap was complete. Only records after the
// rider's last placement jump count.
template<CourseTimedRecord Record>
std::optional<double> fastest(const std::vector<Record>& records, const Route& route)
{
    const double length = route.lengthMeters;
    if (!(length > 0) || records.empty() || !records.back().route)
        return std::nullopt;
    double laps = 1;
    if (route.loop) {
        laps = std::floor(records.back().route->distanceMeters / length);
        if (!(laps > 0))
            return std::nullopt;
    }
    const std::size_t from = lineIndex(records);
    std::optional<double> best;
    for (double lap = 0; lap < laps; ++lap) {
        const double lineAt = lap * length;
        std::optional<double> start;
        if (const auto crossed = ClimbTiming::crossing(records, lineAt, from)) {
            start = crossed->time;
        } else if (from < records.size() && records[from].route) {
            // The ride began on the line or just past it.
            const double d = records[from].route->distanceMeters;
            if (d >= lineAt && d <= lineAt + startAllowanceMeters)
                start = static_cast<double>(from);
        }
        if (!start)
            continue;
        const auto end = ClimbTiming::crossing(records, (lap + 1) * length, from);
        if (!end)
            continue;
        const double time = end->time - *start;
        if (!best || time < *best)
            best = time;
    }
    return best;
}

} // namespace LapTiming
} // namespace tarvik
