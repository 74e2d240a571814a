#pragma once

#include "ride/engine/RideRecord.h"
#include "ride/recording/RidePlanBlock.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tarvik {

// The plan a rider followed, rebuilt from the target power recorded each second, as the compact
// list of planned blocks sent with an uploaded ride. Pure functions.
struct RideHeldTargets {
    static constexpr std::size_t maximumBlocks = 500;

    // Absent when no record has a target or the list would hold more than 500 blocks.
    static std::optional<std::vector<RidePlanBlock>> held(const std::vector<RideRecord>& records);
    // The held steps inside a slice of per-second targets: each level held for more than 2 s is
    // a block of its own; shorter runs are absorbed by the run before them.
    static std::vector<RidePlanBlock> steps(std::span<const std::optional<int>> slice);
};

} // namespace tarvik

// Equal planned blocks hash equally: the three fields in order, an absent target apart from every
// present value.
template<>
struct std::hash<tarvik::RidePlanBlock> {
    std::size_t operator()(const tarvik::RidePlanBlock& block) const noexcept
    {
        const auto mix = [](std::size_t seed, std::size_t value) {
            return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
        };
        const auto target = [](const std::optional<int>& t) {
            return t ? std::hash<long long> {}(static_cast<long long>(*t) + 1) : std::size_t {0x51ed27f3a2c4b1d9ULL};
        };
        std::size_t seed = std::hash<double> {}(block.seconds == 0 ? 0.0 : block.seconds);
        seed = mix(seed, target(block.fromWatts));
        return mix(seed, target(block.toWatts));
    }
};
