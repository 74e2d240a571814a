#pragma once

#include "ride/analysis/RideTraceSampling.h"
#include "ride/engine/RideRecord.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tarvik {

struct TrainingZoneSet;

// The heart-rate line of a ride chart: runs that break at missing readings, with a display range
// rounded to tens around them.
struct RideHeartRateTrace {
    struct Point {
        double elapsed = 0;
        int bpm = 0;
        bool operator==(const Point&) const = default;
    };

    std::vector<std::vector<Point>> runs;
    int lowerBPM = 50;
    int upperBPM = 160;

    RideHeartRateTrace() = default;
    // The records are read where they lie, never copied; `counted` places them a second apart.
    explicit RideHeartRateTrace(std::span<const RideRecord> records, RideRunTiming timing = RideRunTiming::recorded);

    // The chart's vertical range: the display range, or, with a heart-rate zone set, from below
    // the top of zone 1 up to the set's maximum.
    std::pair<double, double> scale(const std::optional<TrainingZoneSet>& zones) const;

    // The display range of readings from `lowest` to `highest` (none without readings), and
    // scale() from the lowest reading and that range alone, for charts that keep their runs
    // another way.
    static std::pair<int, int> displayRange(std::optional<int> lowest, std::optional<int> highest);
    static std::pair<double, double> scale(const std::optional<TrainingZoneSet>& zones, std::optional<int> lowest,
                                           std::pair<int, int> range);

    bool operator==(const RideHeartRateTrace&) const = default;
};

} // namespace tarvik
