/*
 * Moves the y of grid vertices toward the far height by the product of two smooth ramps, so either
 * ramp at zero leaves a vertex untouched.
 */
#include "terrain/far/RimBlend.h"

#include <algorithm>

namespace vw::terrain::far {

void rimBlend(grid::Grid &g, const Heights &heights) {
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    g.tiles.cells([&](uint64_t, uint64_t, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        // Full at a margin of 20 or less, zero from 100; b rises between route distances 20 and
        // 45.
        const float a = std::clamp((v.margin - 100) / -80.0f, 0.0f, 1.0f);
        const float b = std::clamp((v.routeDistance - 20) / 25.0f, 0.0f, 1.0f);
        const float f = smooth(a) * smooth(b);
        if (f > 0) v.y = v.y + f * (heights.corrected(v.x, v.z) - v.y);
    });
}

} // namespace vw::terrain::far
