#pragma once

#include "ride/engine/RideRecord.h"

#include <optional>
#include <vector>

namespace tarvik {

struct Workout;

// The small profile drawn in a history row: 120 slices of target, the bucketed power line, the
// peak and the duration. Pure, so it can be built away from the main thread.
struct RideMiniTrace {
    static constexpr int slices = 120;

    struct PowerPoint {
        double time = 0; // fraction 0 to 1 of the ride's duration
        double watts = 0;
        bool operator==(const PowerPoint&) const = default;
    };

    std::vector<std::optional<double>> targets; // one per slice; empty for a ride of no length
    std::vector<std::vector<PowerPoint>> power;
    double peak = 0;     // the highest target or bucketed watts, 0 when none
    double duration = 1; // seconds, at least 1

    RideMiniTrace() = default;
    explicit RideMiniTrace(const std::vector<RideRecord>& records);

    // A trace without any recorded target gets the workout's planned targets at the FTP; a trace
    // with one, or without a plan, stays as it is.
    struct Plan {
        const Workout& workout;
        int ftp = 0;
    };
    RideMiniTrace planned(const std::optional<Plan>& plan) const;

    bool operator==(const RideMiniTrace&) const = default;
};

} // namespace tarvik
