#pragma once
// The ground an upright strip shades under the look's sun: the convex outline of the strip's foot
// and of its top thrown along the sun onto the ground, with the darkness it casts. The cover map
// bakes these as plain polygons; no sun high enough to cast (at most about 1.15° up) casts none.
#include <array>
#include <span>
#include <vector>

#include "buildings/ShadowUpright.h"

namespace vw::terrain::ground_shadows {

struct ShadowFootprint {
    std::vector<std::array<float, 2>> polygon; // world (x, z), counter-clockwise, at least 3 points
    float darkness = 0;
};

// The convex hull of `points`, counter-clockwise (left turns positive in (x, z)), without the
// first point repeated; collinear and repeated points dropped. Fewer than 3 points: 0 or 2.
std::vector<std::array<float, 2>> hull(std::vector<std::array<float, 2>> points);

// One footprint per upright that shades some ground, in upright order. Each throw along the sun
// stops at 60 m, so a low sun cannot spread a wall across the whole map.
std::vector<ShadowFootprint> footprints(std::span<const Upright> uprights, float sunAzimuthDeg, float sunElevationDeg);

} // namespace vw::terrain::ground_shadows
