#pragma once
// The surface under a horizontal point of the built near ground: the ground triangle that holds
// it, cut along the same diagonal as the ground mesh, so a sample lies exactly on that mesh.
#include <cstdint>

#include "terrain/base/Grid.h"

namespace vw::terrain::surface {

struct Sample {
    uint32_t found = 0; // when 0 no other field is set
    float x = 0, y = 0, z = 0;
    float margin = 0, road = 0, routeDistance = 0;
    float light = 0, occlusion = 0; // of the triangle's first corner
    float normal[3] = {0, 0, 0};
    float slope = 0; // rise over run of the triangle's plane
};
static_assert(sizeof(Sample) == 13 * 4);

// Never fails: off the grid, off every stored tile or beyond the near ground's edge, not found.
Sample surfaceAt(const grid::Grid &grid, float x, float z);

} // namespace vw::terrain::surface
