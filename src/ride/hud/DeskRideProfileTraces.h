#pragma once

#include "foundation/Date.h"
#include "ride/analysis/RideTraceSampling.h"
#include "ride/engine/RideRecord.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tarvik {

// The live profile's traces in time and value: the ride's power and heart-rate runs cut into
// chart buckets. Kept from one ride update to the next: while the ride's records only grow, the
// traces are made again over the newest stretch alone (the open buckets and a margin wider than
// any smoothing reaches) and joined to the kept ones where the two agree; otherwise, and when
// they do not agree, over all records. Either way the result is what a pass over all records
// gives.
class DeskRideProfileTraces {
    friend struct DeskRideProfileTracesInternals;

public:
    using Runs = std::vector<std::vector<RideChartPoint>>;

    void update(const std::vector<RideRecord>& records, double bucketSeconds);

    const Runs& power() const { return powerRuns; }
    const Runs& heartRate() const { return heartRuns; }
    // The lowest and highest heart-rate reading of the runs, before bucketing.
    std::optional<int> lowestBPM() const { return lowest; }
    std::optional<int> highestBPM() const { return highest; }

    // The traces of `records` made over all of them.
    static DeskRideProfileTraces of(const std::vector<RideRecord>& records, double bucketSeconds);

private:
    void full(const std::vector<RideRecord>& records);
    bool extend(const std::vector<RideRecord>& records);

    double bucket = 0;
    std::size_t count = 0;
    std::optional<Date> first;
    Runs powerRuns, heartRuns;
    std::optional<int> lowest, highest;
    int passes = 0;
};

} // namespace tarvik
