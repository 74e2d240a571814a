#pragma once

#include <cstdint>

namespace tarvik {

// One crank (or wheel) reading of a speed/cadence or power sensor. Both counters wrap at 65536.
struct CrankData {
    std::uint16_t revolutions = 0; // cumulative revolutions
    std::uint16_t eventTime = 0;   // time of the last revolution event, 1/1024 s

    bool operator==(const CrankData&) const = default;
};

} // namespace tarvik
