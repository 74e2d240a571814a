#pragma once

#include "foundation/Error.h"
#include "training/Workout.h"
#include "training/ZWOCodec.h"

#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace tarvik::fuzz {

// Stops the run loudly: a reader broke a promise it makes for every input.
[[noreturn]] inline void broken(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Whether the writer keeps every repeat of `blocks` a repeat: one of exactly two steady steps is
// one "IntervalsT"; any other (a ranged interval's, whose steps are ramps) is written out, its
// children once per round, and reads back as those blocks.
inline bool keepsRepeats(const std::vector<WorkoutBlock>& blocks)
{
    for (const WorkoutBlock& block : blocks) {
        const auto* repeated = block.as<WorkoutBlock::Repeated>();
        if (!repeated) continue;
        const auto& children = repeated->blocks;
        if (children.size() != 2 || !children[0].as<WorkoutBlock::Steady>() || !children[1].as<WorkoutBlock::Steady>())
            return false;
    }
    return true;
}

// The elements the writer puts in the workout for `blocks`, counted up to just past `limit`.
inline std::size_t writtenElements(const std::vector<WorkoutBlock>& blocks, std::size_t limit)
{
    std::size_t count = 0;
    for (const WorkoutBlock& block : blocks) {
        const auto* repeated = block.as<WorkoutBlock::Repeated>();
        if (!repeated || keepsRepeats({block})) {
            ++count;
        } else {
            const std::size_t round = writtenElements(repeated->blocks, limit);
            for (int i = 0; i < repeated->count && count <= limit; ++i) count += round;
        }
        if (count > limit) return count;
    }
    return count;
}

// A workout that a reader accepted and that validates must write ZWO text that reads back; the
// workout read back is `workout` itself when `exact` (it came from ZWO), or, where the writer
// writes a repeat out, the same steps in the same order, and is stable under a further write and
// read in any case.
inline void checkRoundTrip(const Workout& workout, bool exact)
{
    try {
        workout.validate();
    } catch (const Error&) {
        // fallback: a refused input is an answer here, not a fault.
        return;
    }
    const std::string text = ZWOCodec::encode(workout);
    if (text.empty()) broken("a valid workout encoded as the empty text");
    // Past the reader's size limit a read-back fails by design (the writer indents and can only
    // lengthen numbers by a leading zero); fuzz inputs stay far below it. So it does past the block
    // limit when the writer writes repeats out.
    if (text.size() > ZWOCodec::maximumTextBytes) return;
    if (writtenElements(workout.blocks, Workout::maximumBlocks) > Workout::maximumBlocks) return;
    Workout back;
    try {
        back = ZWOCodec::parse(text);
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n%s\n", error.description().c_str(), text.c_str());
        broken("written ZWO did not read back");
    }
    if (exact) {
        const bool same = keepsRepeats(workout.blocks)
                              ? back == workout
                              : back.name == workout.name && back.author == workout.author &&
                                    back.description == workout.description && back.leaves() == workout.leaves();
        if (!same) broken("ZWO round trip changed the workout");
    }
    if (ZWOCodec::parse(ZWOCodec::encode(back)) != back) broken("ZWO read-back is not stable");
}

} // namespace tarvik::fuzz
