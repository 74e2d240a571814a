#pragma once

#include "ride/engine/RideRecord.h"
#include "ride/recording/RideMetricStats.h"
#include "training/NormalizedPower.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace tarvik {

// Running sums of a ride, fed the whole record list each time; only records beyond `seconds`
// are read, so a holder that keeps its totals pays for new records only.
struct RideTotals {
    struct Sum {
        double total = 0;
        int count = 0;
        double minimum = std::numeric_limits<double>::infinity();
        double maximum = -std::numeric_limits<double>::infinity();

        void add(double value);
        std::optional<RideMetricStats> stats() const;
        bool operator==(const Sum&) const = default;
    };

    int seconds = 0;
    Sum power;
    Sum heartRate;
    Sum cadence;
    std::int64_t joules = 0;
    NormalizedPower np;

    void consume(const std::vector<RideRecord>& records);

    bool operator==(const RideTotals&) const = default;
};

} // namespace tarvik
