#pragma once

#include "devices/SensorSource.h"

#include <optional>

namespace tarvik {

// Which kind of device supplied the arbitrated values of a sample; absent where the sample has
// no such value. Speed and pedal balance are not arbitrated and have no source.
struct FieldSources {
    std::optional<SensorSource> power;
    std::optional<SensorSource> cadence;
    std::optional<SensorSource> heartRate;

    bool operator==(const FieldSources&) const = default;
};

} // namespace tarvik
