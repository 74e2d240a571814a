/*
 * Turns a snapshot of power sources into the charge and mains state of the first usable internal
 * battery. The overloads funnel into the one that takes a snapshot, which touches no system
 * service and so can be tested with plain values.
 */
#include "ride/controller/desktop/RideBattery.h"

#include "ride/controller/desktop/UPowerPowerSources.h"

#include <cmath>

namespace tarvik {

namespace {

// The finite check matters for infinity, which equals its own truncation and would otherwise pass
// as whole.
bool isWhole(const std::optional<double>& value)
{
    return value && std::isfinite(*value) && std::trunc(*value) == *value;
}

} // namespace

std::optional<RideBattery> RideBattery::internalBattery(const std::optional<std::vector<PowerSourceDescription>>& snapshot)
{
    if (!snapshot)
        return std::nullopt;
    for (const PowerSourceDescription& source : *snapshot) {
        if (source.type != PowerSourceDescription::internalBattery)
            continue;
        // An unusable battery is skipped, not fatal: a later one may still answer. The test for a
        // positive maximum also keeps the division below from dividing by zero.
        if (!isWhole(source.currentCapacity) || !isWhole(source.maxCapacity) || *source.maxCapacity <= 0)
            continue;
        // Current × 100 first: whole capacities keep a half exact, and std::round takes it up.
        const double percent = std::round(*source.currentCapacity * 100.0 / *source.maxCapacity);
        return RideBattery {static_cast<int>(percent), source.powerSourceState == PowerSourceDescription::acPower};
    }
    return std::nullopt;
}

std::optional<RideBattery> RideBattery::internalBattery(PowerSources& sources)
{
    return internalBattery(sources.snapshot());
}

std::optional<RideBattery> RideBattery::internalBattery()
{
    UPowerPowerSources upower;
    return internalBattery(upower);
}

} // namespace tarvik
