/*
 * Lays the environment over the defaults set in code: read() copies defaults() and replaces a
 * field only where its variable is set.
 */
#include "core/base/WorldSwitches.h"

#include "core/base/Env.h"

namespace vw {
namespace {

std::optional<float> asFloat(std::optional<double> v) { return v ? std::optional<float>(float(*v)) : std::nullopt; }

} // namespace

WorldSwitches &WorldSwitches::defaults() {
    static WorldSwitches s;
    return s;
}

WorldSwitches WorldSwitches::read() {
    // Runs first, so an unknown VW_ name faults before a switch is read.
    env::refuseUnknown();
    WorldSwitches s = defaults();
    // The test is for presence, not truth: "off" still replaces a default of on.
    if (const auto v = env::either("VW_MSAA")) s.msaa = v;
    if (const auto v = env::either("VW_FAR_LAND")) s.farLand = *v;
    if (const auto v = env::either("VW_HORIZON")) s.horizon = v;
    if (const auto v = env::either("VW_BAKED_GROUND")) s.bakedGround = v;
    if (const auto v = asFloat(env::number("VW_GROUND_DETAIL_M"))) s.groundDetailM = v;
    if (const auto v = asFloat(env::number("VW_SOFTWARE_FRAME_RATE"))) s.softwareFrameRate = v;
    if (const auto v = asFloat(env::number("VW_MEMORY_BUDGET"))) s.memoryBudgetMb = v;
    if (const auto v = env::either("VW_GROUND_RESIDENCE")) s.groundResidence = v;
    return s;
}

} // namespace vw
