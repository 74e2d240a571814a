/*
 * Blends the four grid heights around a world point, after clamping the point to the raster.
 */
#include "terrain/base/Heightfield.h"

#include <algorithm>

namespace vw::terrain::heightfield {

float Heightfield::sample(float x, float z) const {
    // Stopping short of the last column keeps ix + 1 in the raster: at width 20 the limit is
    // 18.999, so ix is at most 18. The raster needs at least two columns and rows.
    const float maxColumn = float(tiles.width - 1) - 0.001f, maxRow = float(tiles.height - 1) - 0.001f;
    float gx = (x - originX) / 9.0f, gz = (z - originZ) / 9.0f;
    // NaN passes both comparisons and truncates to 0 below.
    if (gx < 0) gx = 0;
    if (gx > maxColumn) gx = maxColumn;
    if (gz < 0) gz = 0;
    if (gz > maxRow) gz = maxRow;
    const uint64_t ix = gx == gx ? uint64_t(gx) : 0, iz = gz == gz ? uint64_t(gz) : 0;
    const float fx = gx == gx ? gx - float(ix) : 0, fz = gz == gz ? gz - float(iz) : 0;
    float a, b, c, d;
    // Up to remainder 22 all four corners share one tile, so one lookup serves them; at 23 the
    // neighbours lie in the next tile.
    if (ix % kTileSide <= 22 && iz % kTileSide <= 22) {
        uint64_t e;
        if (!tiles.entryOf(ix, iz, &e)) {
            a = b = c = d = defaultHeight;
        } else {
            a = values[e], b = values[e + 1], c = values[e + 24], d = values[e + 25];
        }
    } else {
        auto at = [&](uint64_t col, uint64_t row) {
            uint64_t e;
            return tiles.entryOf(col, row, &e) ? values[e] : defaultHeight;
        };
        a = at(ix, iz), b = at(ix + 1, iz), c = at(ix, iz + 1), d = at(ix + 1, iz + 1);
    }
    const float top = a + fx * (b - a), bottom = c + fx * (d - c);
    return top + fz * (bottom - top);
}

} // namespace vw::terrain::heightfield
