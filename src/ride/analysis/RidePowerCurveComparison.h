#pragma once

#include "ride/analysis/RideCurvePoint.h"

#include <optional>
#include <vector>

namespace tarvik {

// The ride's power curve against the best of the rider's earlier rides.
struct RidePowerCurveComparison {
    std::vector<RideCurvePoint> ride;
    std::vector<RideCurvePoint> best; // ordered by duration

    // The highest watts (from 0) of every duration in any of the curves, shortest first.
    static std::vector<RideCurvePoint> envelope(const std::vector<std::vector<RideCurvePoint>>& curves);
    // The longest duration at which the ride beat the best, with the ride's watts.
    std::optional<RideCurvePoint> newBest() const;

    bool operator==(const RidePowerCurveComparison&) const = default;
};

} // namespace tarvik
