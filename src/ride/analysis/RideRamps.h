#pragma once

#include "ride/analysis/RideSeries.h"

#include <optional>
#include <utility>
#include <vector>

namespace tarvik {

// Ramps in the per-second target power: targets that climb or fall in one-watt steps of any
// length, or in one-second steps of any height, close to a straight line. Pure functions.
struct RideRamps {
    // A maximal run of seconds with the same target, or of seconds without one.
    struct Stair {
        std::optional<int> value;
        int start = 0;
        int end = 0;

        int length() const { return end - start; }
        bool operator==(const Stair&) const = default;
    };

    struct Ramp {
        RideSecondRange range;
        bool rising = false;

        bool operator==(const Ramp&) const = default;
    };

    static std::vector<Stair> stairs(const std::vector<std::optional<int>>& targets);
    // The ramps found, in time order and not overlapping.
    static std::vector<Ramp> find(const std::vector<std::optional<int>>& targets);
    // The ramp that starts at stair `from`, with the index of the stair where it ends.
    static std::optional<std::pair<Ramp, std::size_t>> ramp(const std::vector<Stair>& stairs, std::size_t from);
};

} // namespace tarvik
