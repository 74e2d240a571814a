#pragma once

#include "ride/controller/desktop/PowerSources.h"

#include <optional>
#include <vector>

namespace tarvik {

// The computer's internal battery, so a rider on a laptop can be warned before a long ride.
struct RideBattery {
    int percent = 0;       // charge, to the nearest whole percent
    bool charging = false; // on mains power, whether or not the battery takes charge

    // The first internal battery of the snapshot with readable capacities; nothing without one.
    static std::optional<RideBattery> internalBattery(const std::optional<std::vector<PowerSourceDescription>>& snapshot);
    static std::optional<RideBattery> internalBattery(PowerSources& sources);
    // From UPower on the system bus (a short blocking call; main thread).
    static std::optional<RideBattery> internalBattery();

    friend bool operator==(const RideBattery&, const RideBattery&) = default;
};

} // namespace tarvik
