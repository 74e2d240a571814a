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

// The vertex block around a point: columns c0..c1 and rows r0..r1 of vertices, the cells
// searched up to `lastColumn` and `lastRow`; `none` when the point is off the grid or the block
// touches no stored tile.
struct Block {
    bool none = true;
    int64_t c0 = 0, c1 = 0, r0 = 0, r1 = 0, lastColumn = 0, lastRow = 0;
};

Block blockOf(const grid::Grid &g, float x, float z) {
    using search::cellOf;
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

} // namespace

int64_t search::cellOf(float v, float o) {
    const float f = std::floor((v - o) / 9.0f);
    if (std::isnan(f)) return 0;
    return int64_t(std::clamp(f, -2147483648.0f, 2147483520.0f));
}

Sample surfaceAt(const grid::Grid &g, float x, float z) {
    const Block b = blockOf(g, x, z);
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
    float w[3];
    for (int64_t r = b.r0; r <= b.lastRow; ++r)
        for (int64_t c = b.c0; c <= b.lastColumn; ++c) {
            const search::Triangles cell(corner(c, r), corner(c + 1, r), corner(c + 1, r + 1), corner(c, r + 1),
                                         grid::cutsAlongAC(g.seed, uint64_t(c), uint64_t(r)));
            for (const auto &t : cell.t)
                if (search::holds(*t[0], *t[1], *t[2], x, z, w)) return search::on(*t[0], *t[1], *t[2], w);
        }
    return {};
}

} // namespace vw::terrain::surface
