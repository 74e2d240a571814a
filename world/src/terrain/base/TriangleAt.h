#pragma once
// The grid triangle under a point, for the passes that press the ground under roads and streets.
#include <array>
#include <cstdint>
#include <optional>

#include "terrain/base/Grid.h"

namespace vw::terrain::settle {

struct Corner {
    uint64_t column = 0, row = 0;
    float weight = 0;
};
using Triangle = std::array<Corner, 3>;

// The first triangle of the 3 × 3 cells around (x, z) that holds it, its weights summing to 1;
// none outside the grid or in a gap the jitter opens at the search border.
std::optional<Triangle> triangleAt(const grid::Grid &grid, float x, float z);

} // namespace vw::terrain::settle
