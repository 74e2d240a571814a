#pragma once
// The corners of the stored tiles of the ground grid, in which the terrain build fills forests:
// one look per 24 × 24 block of cells, rows outer and columns inner.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace vw::terrain::forest {

// `columns` × `rows` cells 9 m apart from (x0, z0); `tiles` one entry per tile, row by row,
// `tilesPerRow` to a row, 0xFFFFFFFF for a tile that is not stored.
std::vector<std::pair<float, float>> tileCorners(uint32_t columns, uint32_t rows, float x0, float z0,
                                                 std::span<const uint32_t> tiles, uint32_t tilesPerRow);

} // namespace vw::terrain::forest
