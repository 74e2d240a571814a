#pragma once

#include "ride/engine/RideRecord.h"

#include <optional>
#include <span>
#include <vector>

namespace tarvik {

// The statistics of a range of ride seconds. Every mean counts only its own present values; a
// figure without data is absent.
struct RideRangeStats {
    int seconds = 0; // records in the range after clamping
    std::optional<double> averagePowerWatts;
    std::optional<double> normalizedPowerWatts;
    std::optional<int> maxPowerWatts;
    std::optional<double> averageHeartRateBPM;
    std::optional<int> maxHeartRateBPM;
    std::optional<double> averageCadenceRPM; // cadences of at least 1 rpm
    std::optional<double> energyKilojoules;
    std::optional<double> decoupling; // percent

    RideRangeStats() = default;
    // The records of [start, end), both bounds clamped into [0, record count].
    RideRangeStats(const std::vector<RideRecord>& records, int start, int end);

    // Mean power over mean heart rate; absent without either or with a heart-rate mean of 0.
    static std::optional<double> efficiency(std::span<const RideRecord> slice);

    bool operator==(const RideRangeStats&) const = default;

private:
    // Aerobic decoupling in percent between the two halves, with the slice's normalized and average
    // power already at hand: absent under 120 s, without power or heart rate, or when normalized
    // over average power exceeds 1.05 (too uneven to tell).
    static std::optional<double> decouplingWith(std::span<const RideRecord> slice, std::optional<double> np,
                                                std::optional<double> average);
};

} // namespace tarvik
