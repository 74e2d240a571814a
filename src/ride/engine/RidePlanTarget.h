#pragma once

#include <string>

namespace tarvik {

// What the plan asks for at a moment: watts (unrounded) or a free ride.
struct RidePlanTarget {
    enum class Kind { watts, freeRide };

    Kind kind = Kind::freeRide;
    double wattsValue = 0.0; // `watts` only

    static RidePlanTarget watts(double value) { return {Kind::watts, value}; }
    static RidePlanTarget freeRide() { return {Kind::freeRide, 0.0}; }

    // "Free ride", or "Target 250 W" with the watts rounded half away from zero.
    std::string text() const;

    friend bool operator==(const RidePlanTarget&, const RidePlanTarget&) = default;
};

} // namespace tarvik
