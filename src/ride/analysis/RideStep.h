#pragma once

#include "ride/engine/RideRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One workout step found in the recorded target power: warm-up, a numbered interval, a recovery
// or the cool-down, with the statistics of its seconds [start, end).
struct RideStep {
    enum class Kind { warmUp, work, recovery, coolDown };

    Kind kind = Kind::work;
    std::optional<int> number; // 1-based, work steps only
    int start = 0;
    int end = 0;
    std::optional<int> targetFromWatts;
    std::optional<int> targetToWatts;
    std::optional<int> averagePowerWatts;
    std::optional<int> averageHeartRateBPM;
    std::optional<int> averageCadenceRPM;
    std::optional<int> normalizedPowerWatts;
    std::optional<int> maxPowerWatts;
    std::optional<int> maxHeartRateBPM;
    std::optional<double> decoupling;   // work steps only
    std::optional<double> fadeFraction; // work steps only, when the rider faded

    int id() const { return start; }

    // The steps of a ride: held targets of at least 76 % of the FTP for at least 30 s are the
    // intervals; the stretches around them of at least 30 s are warm-up, recoveries and cool-down.
    // No steps without an FTP above 0.
    static std::vector<RideStep> steps(const std::vector<RideRecord>& records, std::optional<int> ftp);

    // "Warm-up", "Interval %lld", "Recovery", "Cool-down", looked up in the string table.
    std::string title() const;

    bool operator==(const RideStep&) const = default;
};

std::string_view toString(RideStep::Kind kind);

} // namespace tarvik
