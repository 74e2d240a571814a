#pragma once

#include <optional>

namespace tarvik {

// One planned block kept with a ride summary: its length and its power band.
struct RidePlanBlock {
    double seconds = 0;
    std::optional<int> fromWatts;
    std::optional<int> toWatts;

    bool operator==(const RidePlanBlock&) const = default;
};

} // namespace tarvik
