#pragma once

#include "devices/CrankData.h"

#include <optional>

namespace tarvik {

// Turns successive crank readings of one source into cadence. Keep one per crank source.
struct CrankCadenceTracker {
    std::optional<CrankData> previous;

    // The cadence in rpm since the previous reading, or nothing when it cannot be told (first
    // reading, a repeated event, revolutions without a new event time). A new event time without
    // new revolutions means the crank stopped: 0 rpm. Remembers `reading` in every case.
    std::optional<double> update(CrankData reading);

    bool operator==(const CrankCadenceTracker&) const = default;
};

} // namespace tarvik
