#pragma once

namespace tarvik {

// Whole-number average, minimum and maximum of one measured value over a ride.
struct RideMetricStats {
    int average = 0;
    int minimum = 0;
    int maximum = 0;

    bool operator==(const RideMetricStats&) const = default;
};

} // namespace tarvik
