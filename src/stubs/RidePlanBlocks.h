#pragma once

#include "ride/engine/RideRecord.h"
#include "ride/recording/RidePlanBlock.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tarvik {

// The planned blocks of a ride's held targets: one block per run of records with the same
// target; none beyond 500 blocks. Replaced by the ride analysis issue.
inline std::optional<std::vector<RidePlanBlock>> heldPlanBlocks(const std::vector<RideRecord>& records)
{
    std::vector<RidePlanBlock> blocks;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const double next = i + 1 < records.size() ? records[i + 1].elapsed : records[i].elapsed + 1;
        const double seconds = std::max(0.0, next - records[i].elapsed);
        const auto target = records[i].targetWatts;
        if (!blocks.empty() && blocks.back().fromWatts == target)
            blocks.back().seconds += seconds;
        else
            blocks.push_back({seconds, target, target});
        if (blocks.size() > 500)
            return std::nullopt;
    }
    return blocks;
}

} // namespace tarvik
