#include "terrain/base/SurfaceSample.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace vw::terrain::surface {
namespace {

bool storedAt(const grid::Grid &g, uint64_t c, uint64_t r) {
    uint64_t e;
    return g.tiles.entryOf(c, r, &e);
}

} // namespace

int64_t search::cellOf(float v, float o) {
    const float f = std::floor((v - o) / 9.0f);
    if (std::isnan(f)) return 0;
    return int64_t(std::clamp(f, -2147483648.0f, 2147483520.0f));
}

search::Block search::blockOf(const grid::Grid &g, float x, float z) {
    const int64_t cols = int64_t(g.columns()), rows = int64_t(g.rows());
    const int64_t fc = cellOf(x, g.origin[0]), fr = cellOf(z, g.origin[1]);
    Block b;
    b.c0 = std::max<int64_t>(fc - 1, 0), b.c1 = std::min<int64_t>(fc + 2, cols - 1);
    b.r0 = std::max<int64_t>(fr - 1, 0), b.r1 = std::min<int64_t>(fr + 2, rows - 1);
    if (b.c0 > b.c1 || b.r0 > b.r1) return {};
    if (!storedAt(g, b.c0, b.r0) && !storedAt(g, b.c1, b.r0) && !storedAt(g, b.c0, b.r1) && !storedAt(g, b.c1, b.r1)) return {};
    b.lastRow = std::min<int64_t>(fr + 1, rows - 2), b.lastColumn = std::min<int64_t>(fc + 1, cols - 2);
    b.none = false;
    return b;
}

Sample surfaceAt(const grid::Grid &g, float x, float z) {
    const search::Block b = search::blockOf(g, x, z);
    if (b.none) return {};
    // The cells scanned share their corners: each of the at most 4 × 4 vertices is fetched once,
    // when first needed (a vertex off the stored tiles is worked out from noise).
    union Corner {
        grid::GridVertex v;
        char none;
        Corner() : none(0) {} // left unfilled until fetched
    };
    Corner corners[4][4];
    bool fetched[4][4] = {};
    auto corner = [&](int64_t c, int64_t r) -> const grid::GridVertex & {
        const size_t i = size_t(r - b.r0), j = size_t(c - b.c0);
        if (!fetched[i][j]) {
            new (&corners[i][j].v) grid::GridVertex(g.at(uint64_t(c), uint64_t(r)));
            fetched[i][j] = true;
        }
        return corners[i][j].v;
    };
    return search::cells(b, x, z, corner, [&](int64_t c, int64_t r) { return grid::cutsAlongAC(g.seed, uint64_t(c), uint64_t(r)); });
}

} // namespace vw::terrain::surface
