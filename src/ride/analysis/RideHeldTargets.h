#pragma once

#include "ride/engine/RideRecord.h"
#include "ride/recording/RidePlanBlock.h"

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
