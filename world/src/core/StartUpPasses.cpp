#include "core/StartUpPasses.h"

#include "core/FramePlan.h"

namespace vw {

std::string_view StartUpPasses::name(Pass pass) {
    switch (pass) {
    case Pass::Riders: return "riders";
    case Pass::SurfaceVariants: return "surface variants";
    case Pass::Skyline: return "skyline";
    case Pass::Leaves: return "leaves";
    case Pass::Trees: return "trees";
    case Pass::RiderShadow: return "rider shadow";
    case Pass::MaizeTops: return "maize tops";
    case Pass::MaizeCards: return "maize cards";
    case Pass::Grass: return "grass";
    case Pass::Glows: return "glows";
    case Pass::Lens: return "lens";
    }
    return "?";
}

bool StartUpPasses::present(Pass pass, const FrameOptions &o) {
    switch (pass) {
    case Pass::Riders: return o.riders;
    case Pass::SurfaceVariants: return o.surfaceVariants;
    case Pass::Skyline: return o.skyline;
    case Pass::Leaves: return o.leaves;
    case Pass::Trees: return o.leaves && o.trees;
    case Pass::RiderShadow: return o.shadow;
    case Pass::MaizeTops: return o.maizeTops;
    case Pass::MaizeCards: return o.leaves && o.maizeCards;
    case Pass::Grass: return o.leaves && o.grass;
    case Pass::Glows: return o.glows;
    case Pass::Lens: return o.lens;
    }
    return false;
}

void StartUpPasses::mask(FrameOptions &o) const {
    if (!on) return;
    for (size_t i = next; i < kPasses; ++i) switch (Pass(i)) {
        case Pass::Riders: o.riders = false; break;
        case Pass::SurfaceVariants: o.surfaceVariants = false; break;
        case Pass::Skyline: o.skyline = false; break;
        case Pass::Leaves: o.leaves = false; break;
        case Pass::Trees: o.trees = false; break;
        case Pass::RiderShadow: o.shadow = false; break;
        case Pass::MaizeTops: o.maizeTops = false; break;
        case Pass::MaizeCards: o.maizeCards = false; break;
        case Pass::Grass: o.grass = false; break;
        case Pass::Glows: o.glows = false; break;
        case Pass::Lens: o.lens = o.lensSharp = o.lensMarks = false; break;
        }
}

void StartUpPasses::beforeFrame(const FrameOptions &full, uint64_t completed) {
    joinedNow = false;
    if (!on || !drawn || completed < awaited) return;
    // Passes this world does not draw join without a frame; the first one it draws joins now.
    while (next < kPasses && !present(Pass(next), full)) ++next;
    if (next < kPasses) {
        ++next;
        joinedNow = true;
    } else {
        on = false;
    }
}

std::optional<StartUpPasses::Pass> StartUpPasses::joining(const FrameOptions &full, uint64_t completed) const {
    if (!on || !drawn || completed < awaited) return std::nullopt;
    for (size_t i = next; i < kPasses; ++i)
        if (present(Pass(i), full)) return Pass(i);
    return std::nullopt;
}

void StartUpPasses::submitted(uint64_t value) {
    if (!on) return;
    if (!drawn || joinedNow) awaited = value;
    drawn = true;
    joinedNow = false;
}

StartUpPasses::Leftovers StartUpPasses::leftovers() {
    if (!gradual || on || sinceEnd >= kLeftoverFrames + kTrimFrames) return Leftovers::None;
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
