#pragma once

#include <optional>
#include <string>

namespace tarvik {

// One power source as the system describes it; any field may be missing.
struct PowerSourceDescription {
    static constexpr const char* internalBattery = "InternalBattery"; // `type` of a built-in battery
    static constexpr const char* acPower = "AC Power";                // `powerSourceState` on mains power

    std::optional<std::string> type;
    std::optional<double> currentCapacity; // whole numbers only count
    std::optional<double> maxCapacity;     // whole numbers above 0 only count
    std::optional<std::string> powerSourceState;

    friend bool operator==(const PowerSourceDescription&, const PowerSourceDescription&) = default;
};

} // namespace tarvik
