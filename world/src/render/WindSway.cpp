/*
 * Computes a vertex's wind offset from sines of time, with a phase taken from world position so
 * that neighbours don't move in step. The first matching branch wins: kind 15 is tested for grass
 * before it falls to the card branch.
 */
#include "render/WindSway.h"

#include <algorithm>
#include <cmath>

namespace vw::leaves {

Vec3 windSway(int kind, Vec4 extra, Vec3 world, float t) {
    if (kind == 16) {
        const float phase = world.x * 0.21f + world.z * 0.17f;
        const float up = std::clamp((extra.w - 1) / 2.3f, 0.0f, 1.0f);
        const float sway = (0.03f + 0.04f * (std::sin(0.7f * t + 0.5f * phase) * 0.5f + 0.5f)) * std::sin(1.3f * t + phase) * up * up;
        return {sway, 0, 0.6f * sway};
    }
    if (kind == 15 && extra.z > 0.5f && extra.w > 0.75f) {
        // The fraction of 8w is the place within one of eight atlas rows: w = 0.8125 gives 6.5, so
        // tip is 0.5. On an exact row edge the fraction wraps to 0 and tip to 1.
        const float tip = 1 - (8 * extra.w - std::floor(8 * extra.w));
        const float phase = world.x * 0.37f + world.z * 0.29f;
        const float bend = (0.05f + 0.04f * std::sin(0.9f * t + 0.4f * phase)) * std::sin(2.1f * t + phase) * tip;
        return {bend, 0, 0.7f * bend};
    }
    if (kind == 13 || kind == 15) {
        const float phase = world.x * 0.21f + world.z * 0.17f;
        const float gust = std::sin(0.7f * t + 0.5f * phase) / 2 + 0.5f;
        const float flutter = 0.02f * std::sin(3.1f * t + 7 * phase + 2 * world.y);
        const float sway = (0.03f + 0.05f * gust) * std::sin(1.3f * t + phase);
        return {sway + flutter, 0.4f * flutter, 0.6f * sway - flutter};
    }
    if ((kind == 0 || kind == 3 || kind == 5) && extra.w > 1.5f) {
        const float gust = 0.7f * std::sin(0.9f * t) + 0.3f * std::sin(2.3f * t + 1.3f);
        return Vec3 {0.8f, 0, 0.6f} * (0.05f * (extra.w - 2) * gust);
    }
    return {0, 0, 0};
}

} // namespace vw::leaves
