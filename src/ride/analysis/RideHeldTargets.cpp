/*
 * Rebuilds the followed plan from the target of each second. RideBlock first divides the ride into
 * ramps, free stretches and steady blocks; ramps and free stretches become one planned block each,
 * and steady ones are split further into the levels held.
 */
#include "ride/analysis/RideHeldTargets.h"

#include "ride/analysis/RideBlock.h"

#include <algorithm>

namespace tarvik {

std::optional<std::vector<RidePlanBlock>> RideHeldTargets::held(const std::vector<RideRecord>& records)
{
    std::vector<std::optional<int>> targets;
    targets.reserve(records.size());
    for (const auto& r : records)
        targets.push_back(r.targetWatts);
    if (std::none_of(targets.begin(), targets.end(), [](const auto& t) { return t.has_value(); }))
        return std::nullopt;
    std::vector<RidePlanBlock> out;
    for (const auto& block : RideBlock::blocks(targets)) {
        const double seconds = block.end - block.start;
        switch (block.shape) {
        case RideBlock::Shape::ramp: out.push_back({seconds, block.targetFromWatts, block.targetToWatts}); break;
        case RideBlock::Shape::free: out.push_back({seconds, std::nullopt, std::nullopt}); break;
        case RideBlock::Shape::steady: {
            // A steady block may still hold several levels, so its own slice of targets is split
            // again.
            const auto held = steps(std::span(targets).subspan(static_cast<std::size_t>(block.start),
                                                               static_cast<std::size_t>(block.end - block.start)));
            out.insert(out.end(), held.begin(), held.end());
            break;
        }
        }
        // Checked after each block, so an overlong list is given up early; exactly 500 blocks
        // still pass.
        if (out.size() > maximumBlocks)
            return std::nullopt;
    }
    return out;
}

std::vector<RidePlanBlock> RideHeldTargets::steps(std::span<const std::optional<int>> slice)
{
    struct Run {
        std::optional<int> value;
        long long length;
    };
    std::vector<Run> runs;
    for (const auto& t : slice) {
        // Equal neighbours are counted together; seconds without a target form runs too.
        if (!runs.empty() && runs.back().value == t)
            ++runs.back().length;
        else
            runs.push_back({t, 1});
    }
    std::vector<Run> folded;
    for (const Run& run : runs) {
        // A level that returns after a short blip joins its earlier run: 200 W for 60 s, 210 W for
        // 2 s and 200 W for 60 s become one block of 122 s.
        if (folded.empty() || (run.length > 2 && run.value != folded.back().value))
            folded.push_back(run);
        else
            folded.back().length += run.length;
    }
    // The first run has none before it to absorb it, so a short or targetless one goes to the run
    // after it. The total length stays that of the slice.
    if (folded.size() >= 2 && (!folded.front().value || folded.front().length <= 2)) {
        folded[1].length += folded[0].length;
        folded.erase(folded.begin());
    }
    std::vector<RidePlanBlock> out;
    out.reserve(folded.size());
    for (const Run& run : folded)
        out.push_back({static_cast<double>(run.length), run.value, run.value});
    return out;
}

} // namespace tarvik
