/*
 * Steps over the ground grid in blocks of 24 cells and keeps the world corner of each block whose
 * table entry marks it as stored.
 */
#include "trees/ForestWalk.h"

namespace vw::terrain::forest {

std::vector<std::pair<float, float>> tileCorners(uint32_t columns, uint32_t rows, float x0, float z0,
                                                 std::span<const uint32_t> tiles, uint32_t tilesPerRow) {
    std::vector<std::pair<float, float>> out;
    // With 25 rows the step at 24 fails 25 < 25, so the last line opens no tile.
    for (uint64_t r = 0; r + 1 < rows; r += 24)
        for (uint64_t c = 0; c + 1 < columns; c += 24) {
            const uint64_t index = (r / 24) * uint64_t(tilesPerRow) + c / 24;
            // A table shorter than the grid holds no more stored tiles.
            if (index >= tiles.size() || tiles[index] == 0xFFFFFFFFu) continue;
            out.push_back({x0 + 9 * float(c), z0 + 9 * float(r)});
        }
    return out;
}

} // namespace vw::terrain::forest
