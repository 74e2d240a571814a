#pragma once

#include "ride/analysis/RideTraceSampling.h"
#include "ride/engine/RideRecord.h"

#include <span>
#include <vector>

namespace tarvik {

// The power line of a ride chart: runs that break at missing data, short dips bridged and a
// centred five-second mean.
struct RidePowerTrace {
    struct Point {
        double elapsed = 0;
        int watts = 0;
        bool operator==(const Point&) const = default;
    };

    std::vector<std::vector<Point>> runs;
    // The largest raw reading of any record, 0 when negative or when there is none.
    int maximumWatts = 0;

    // The records are read where they lie, never copied; `counted` places them a second apart.
    explicit RidePowerTrace(std::span<const RideRecord> records, RideRunTiming timing = RideRunTiming::recorded);

    // A drop below half of a reading of at least 50 W that recovers within 6 s of the point
    // before it is drawn as a straight line between the points around it. Times are kept.
    static std::vector<Point> bridgingDips(const std::vector<Point>& run);

    bool operator==(const RidePowerTrace&) const = default;
};

} // namespace tarvik
