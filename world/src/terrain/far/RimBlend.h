#pragma once
// The near ground's outer rim bent onto the far land, so the two meet without a step: vertices
// near the rim and away from the road take the far height, those near the road or deep inside
// keep their own.
#include "terrain/base/Grid.h"
#include "terrain/far/FarHeights.h"

namespace vw::terrain::far {

void rimBlend(grid::Grid &grid, const Heights &heights);

} // namespace vw::terrain::far
