#pragma once

#include <optional>

namespace tarvik {

// What one device contributes at one moment, before readings of several devices are merged.
// An absent field means the device said nothing about that quantity, not zero.
struct SensorReading {
    std::optional<int> powerWatts;
    std::optional<double> cadenceRPM;
    std::optional<double> speedKPH;
    std::optional<int> heartRateBPM;
    // Left share of the pedal power balance in half-percent steps, 0 to 200.
    std::optional<int> leftBalanceHalfPercent;

    bool operator==(const SensorReading&) const = default;
};

} // namespace tarvik
