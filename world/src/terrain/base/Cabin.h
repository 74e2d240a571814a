#pragma once
// One placed cabin: the cabin placement fills it, the ground tile of its cell builds it.
#include <cstdint>

#include "core/base/Math.h"

namespace vw::terrain::cabins {

struct Cabin {
    uint64_t column = 0, row = 0; // the grid cell holding its centre
    Vec3 position;                // centre of the ground plan at floor height
    Vec3 lengthAxis, widthAxis;   // along the 8.4 m side; along the 5.8 m side, up the slope
    float wallHeight = 0;
    Vec3 wallColour, roofColour; // linear
    float shade = 0;             // 1 − the share of sunlight at the cabin
};

} // namespace vw::terrain::cabins
