/*
 * Returns grid vertices from the stored tiles, or computes them from seeded noise where no tile is
 * stored. Results depend only on seed, indices and grid settings, so repeated calls agree.
 */
#include "terrain/base/Grid.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::grid {

float jitterX(uint32_t seed, uint64_t column, uint64_t row) {
    return (mesh::hash01(seed, int32_t(column), int32_t(row)) - 0.5f) * 9.0f * 0.55f;
}

float jitterZ(uint32_t seed, uint64_t column, uint64_t row) {
    return (mesh::hash01(seed ^ 0x9E37u, int32_t(column), int32_t(row)) - 0.5f) * 9.0f * 0.55f;
}

bool cutsAlongAC(uint32_t seed, uint64_t column, uint64_t row) {
    return mesh::hash01(seed ^ 0xABCu, int32_t(column), int32_t(row)) < 0.5f;
}

GridVertex Grid::at(uint64_t column, uint64_t row) const {
    uint64_t e;
    if (tiles.entryOf(column, row, &e)) return vertices[e];
    GridVertex v;
    v.x = 9.0f * float(column) + origin[0] + jitterX(seed, column, row);
    v.z = 9.0f * float(row) + origin[1] + jitterZ(seed, column, row);
    // Noise up to 0.28 leaves the hills flat. A value of 0.64 gives 0.5 before the power and about
    // 0.38 after it, or some 26.5 m at relief 70.
    const float w = std::pow(std::max(mesh::fbm(4, seed ^ 0x51u, 0.0042f * v.x, 0.0042f * v.z) - 0.28f, 0.0f) / 0.72f, 1.4f);
    // Written as the grid preparation writes it for a vertex out of every segment's reach, so the
    // two agree to the bit.
    const float q = mesh::fbm(3, seed ^ 0x77u, 0.022f * v.x, 0.022f * v.z);
    v.y = (w * relief + 9.0f * q) + (0.0f + 0.25f - 0.05f);
    // The result lies between -230 and -78, so a made-up vertex is always beyond the modelled
    // band.
    v.margin = std::clamp(150.0f + 150.0f * (mesh::fbm(3, seed ^ 0x33u, 0.0035f * v.x, 0.0035f * v.z) - 0.5f), 70.0f, 222.0f) - 300.0f;
    return v;
}

} // namespace vw::terrain::grid
