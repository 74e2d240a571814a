/*
 * Steps a gradual start through its passes: beforeFrame lets at most one drawn pass join, mask
 * switches off those from next onwards, and submitted records which submission must finish before
 * another joins. Once the last has finished, on turns false and leftovers begins counting frames
 * towards the clean-up.
 */
#include "core/StartUpPasses.h"

#include "core/FramePlan.h"
#include "core/PassDeclaration.h"

namespace vw {

bool StartUpPasses::present(size_t place, const FrameOptions &o) {
    const passes::StartUp &s = passes::kDeclarations[passes::kStartUp.steps[place]].startUp;
    return o.*s.leftOut[0] && (!s.with || o.*s.with);
}

// Only the options are switched off; an entry of leftOut may be null and is passed over.
void StartUpPasses::mask(FrameOptions &o) const {
    if (!on) return;
    for (size_t i = next; i < kPasses; ++i)
        for (bool FrameOptions::*option : passes::kDeclarations[passes::kStartUp.steps[i]].startUp.leftOut)
            if (option) o.*option = false;
}

void StartUpPasses::beforeFrame(const FrameOptions &full, uint64_t completed) {
    joinedNow = false;
    if (!on || !drawn || completed < awaited) return;
    // Passes this world does not draw join without a frame; the first one it draws joins now.
    while (next < kPasses && !present(next, full)) ++next;
    if (next < kPasses) {
        ++next;
        joinedNow = true;
    } else {
        // Reached one step after the last join, once that pass's first frame has finished.
        on = false;
    }
}

std::optional<PlanStep> StartUpPasses::joining(const FrameOptions &full, uint64_t completed) const {
    if (!on || !drawn || completed < awaited) return std::nullopt;
    for (size_t i = next; i < kPasses; ++i)
        if (present(i, full)) return PlanStep {passes::kStartUp.steps[i]};
    return std::nullopt;
}

void StartUpPasses::submitted(uint64_t value) {
    if (!on) return;
    // Later frames leave the awaited value alone, or each would push the next join further back.
    if (!drawn || joinedNow) awaited = value;
    drawn = true;
    joinedNow = false;
}

StartUpPasses::Leftovers StartUpPasses::leftovers() {
    if (!gradual || on || sinceEnd >= kLeftoverFrames + kTrimFrames) return Leftovers::None;
    // Counts 1 to 70: idle pipelines go at 60, the heap is trimmed at 70, then nothing until
    // scaleChanged resets it.
    ++sinceEnd;
    // Settled, the count starts again only at a change of scale: its first frame trims first.
    if (sinceEnd == 1 && startSettled) return Leftovers::TrimHeap;
    if (sinceEnd == kLeftoverFrames) return Leftovers::ReleaseIdle;
    if (sinceEnd == kLeftoverFrames + kTrimFrames) {
        startSettled = true;
        return Leftovers::TrimHeap;
    }
    return Leftovers::None;
}

void StartUpPasses::scaleChanged() {
    if (gradual && startSettled) sinceEnd = 0;
}

} // namespace vw
