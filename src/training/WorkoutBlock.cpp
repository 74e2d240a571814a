/*
 * Builds blocks, compares them, sums their time and flattens a block tree into the list of timed
 * steps. Two walks go over the same tree: `totalDuration` multiplies a repeat's child total by its
 * count, while `leaves` writes out each repetition through the recursive `appendLeaves`. Both
 * treat a repeat count of zero or less as nothing ridden, so the summed leaf durations agree with
 * the block totals.
 */
#include "training/WorkoutBlock.h"

#include <algorithm>

namespace tarvik {

WorkoutBlock WorkoutBlock::steady(double duration, double powerFTP, std::optional<int> cadence,
                                  std::vector<WorkoutCue> cues)
{
    return {Steady {duration, powerFTP, cadence, std::move(cues)}};
}

WorkoutBlock WorkoutBlock::ramp(double duration, double powerLowFTP, double powerHighFTP, RampKind kind,
                                std::optional<int> cadence, std::vector<WorkoutCue> cues)
{
    return {Ramp {duration, powerLowFTP, powerHighFTP, kind, cadence, std::move(cues)}};
}

WorkoutBlock WorkoutBlock::repeated(int count, std::vector<WorkoutBlock> blocks)
{
    return {Repeated {count, std::move(blocks)}};
}

WorkoutBlock WorkoutBlock::freeRide(double duration, std::vector<WorkoutCue> cues)
{
    return {FreeRide {duration, std::move(cues)}};
}

// Compares the child vectors through the block comparison below, which comes back here for nested
// repeats, so equality covers the whole subtree. Two trees with the same steps but different
// nesting are unequal.
bool operator==(const WorkoutBlock::Repeated& a, const WorkoutBlock::Repeated& b)
{
    return a.count == b.count && a.blocks == b.blocks;
}

bool operator==(const WorkoutBlock& a, const WorkoutBlock& b)
{
    return a.value == b.value;
}

double WorkoutBlock::totalDuration() const
{
    if (const auto* repeat = as<Repeated>()) {
        double children = 0.0;
        for (const WorkoutBlock& child : repeat->blocks)
            children += child.totalDuration();
        // Three rounds of 60 s and 30 s give 3 * 90 = 270 s; a count of -2 gives 0 instead of a
        // negative time.
        return static_cast<double>(std::max(repeat->count, 0)) * children;
    }
    if (const auto* steady = as<Steady>())
        return steady->duration;
    if (const auto* ramp = as<Ramp>())
        return ramp->duration;
    // The other three cases have returned above, so the block holds a free ride here.
    return as<FreeRide>()->duration;
}

namespace {

ScheduleSegment::Kind leafKind(RampKind kind)
{
    switch (kind) {
    case RampKind::warmup: return ScheduleSegment::Kind::warmup;
    case RampKind::cooldown: return ScheduleSegment::Kind::cooldown;
    case RampKind::ramp: return ScheduleSegment::Kind::ramp;
    }
    // Reached just for a value outside the enumerators; the switch has no default, so compilers
    // can warn when a new kind is not handled.
    return ScheduleSegment::Kind::ramp;
}

void appendLeaves(const std::vector<WorkoutBlock>& blocks, std::vector<WorkoutLeaf>& out)
{
    for (const WorkoutBlock& block : blocks) {
        if (const auto* steady = block.as<WorkoutBlock::Steady>()) {
            out.push_back({steady->duration, steady->powerFTP, steady->powerFTP, ScheduleSegment::Kind::steady,
                           steady->cadence, steady->cues});
        } else if (const auto* ramp = block.as<WorkoutBlock::Ramp>()) {
            out.push_back({ramp->duration, ramp->powerLowFTP, ramp->powerHighFTP, leafKind(ramp->kind), ramp->cadence,
                           ramp->cues});
        } else if (const auto* free = block.as<WorkoutBlock::FreeRide>()) {
            out.push_back({free->duration, std::nullopt, std::nullopt, ScheduleSegment::Kind::freeRide, std::nullopt,
                           free->cues});
        } else if (const auto* repeat = block.as<WorkoutBlock::Repeated>()) {
            if (repeat->count <= 0)
                continue;
            // Flatten the children once and copy that run for the remaining repetitions.
            const std::size_t first = out.size();
            appendLeaves(repeat->blocks, out);
            const std::size_t last = out.size();
            // Indices stay usable when `push_back` reallocates, where iterators would not. With 4
            // steps already in `out`, two children and a count of 3, `first` is 4 and `last` is 6,
            // and two more copies bring the size to 10.
            for (int i = 1; i < repeat->count; ++i)
                for (std::size_t j = first; j < last; ++j)
                    out.push_back(out[j]);
        }
    }
}

} // namespace

std::vector<WorkoutLeaf> leaves(const std::vector<WorkoutBlock>& blocks)
{
    std::vector<WorkoutLeaf> out;
    appendLeaves(blocks, out);
    return out;
}

} // namespace tarvik
