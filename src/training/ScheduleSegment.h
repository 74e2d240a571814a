#pragma once

#include <optional>
#include <string>

namespace tarvik {

// One timed step of a laid-out workout: [start, end) with a target moving linearly between its
// two ends. Both targets absent means no target (free ride).
struct ScheduleSegment {
    enum class Kind { steady, warmup, cooldown, ramp, freeRide };

    double start = 0.0;
    double end = 0.0;
    std::optional<double> startPowerFTP;
    std::optional<double> endPowerFTP;
    std::string label;
    Kind kind = Kind::steady;
    std::optional<int> cadence;

    // The target at time t as an FTP fraction; t outside the segment is clamped to its ends.
    // Absent when either end has no target.
    std::optional<double> powerFTP(double t) const;

    friend bool operator==(const ScheduleSegment&, const ScheduleSegment&) = default;
};

} // namespace tarvik
