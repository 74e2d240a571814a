#include "terrain/base/SurfaceSample.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace vw::terrain::surface {
namespace {

int64_t saturated(float v) {
    if (std::isnan(v)) return 0;
    return int64_t(std::clamp(v, -2147483648.0f, 2147483520.0f));
}

bool storedAt(const grid::Grid &g, uint64_t c, uint64_t r) {
    uint64_t e;
    return g.tiles.entryOf(c, r, &e);
}

} // namespace

Sample surfaceAt(const grid::Grid &g, float x, float z) {
    const int64_t cols = int64_t(g.columns()), rows = int64_t(g.rows());
    const int64_t fc = saturated(std::floor((x - g.origin[0]) / 9.0f)), fr = saturated(std::floor((z - g.origin[1]) / 9.0f));
    const int64_t c0 = std::max<int64_t>(fc - 1, 0), c1 = std::min<int64_t>(fc + 2, cols - 1);
    const int64_t r0 = std::max<int64_t>(fr - 1, 0), r1 = std::min<int64_t>(fr + 2, rows - 1);
    if (c0 > c1 || r0 > r1) return {};
    if (!storedAt(g, c0, r0) && !storedAt(g, c1, r0) && !storedAt(g, c0, r1) && !storedAt(g, c1, r1)) return {};
    const int64_t lastRow = std::min<int64_t>(fr + 1, rows - 2), lastColumn = std::min<int64_t>(fc + 1, cols - 2);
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
        const size_t i = size_t(r - r0), j = size_t(c - c0);
        if (!fetched[i][j]) {
            new (&corners[i][j].v) grid::GridVertex(g.at(uint64_t(c), uint64_t(r)));
            fetched[i][j] = true;
        }
        return corners[i][j].v;
    };
    for (int64_t r = r0; r <= lastRow; ++r)
        for (int64_t c = c0; c <= lastColumn; ++c) {
            const grid::GridVertex &A = corner(c, r), &B = corner(c + 1, r), &C = corner(c + 1, r + 1), &D = corner(c, r + 1);
            const bool ac = grid::cutsAlongAC(g.seed, uint64_t(c), uint64_t(r));
            const grid::GridVertex *tris[2][3] = {{&A, &B, ac ? &C : &D}, {ac ? &A : &B, &C, &D}};
            for (const auto &t : tris) {
                const grid::GridVertex &t1 = *t[0], &t2 = *t[1], &t3 = *t[2];
                const float e1x = t2.x - t1.x, e1z = t2.z - t1.z, e2x = t3.x - t1.x, e2z = t3.z - t1.z;
                const float qx = x - t1.x, qz = z - t1.z;
                const float det = e1x * e2z - e1z * e2x;
                const float w2 = (qx * e2z - qz * e2x) / det, w3 = (qz * e1x - qx * e1z) / det, w1 = 1 - w2 - w3;
                if (!(w1 >= -0.00001f && w2 >= -0.00001f && w3 >= -0.00001f)) continue;
                Sample s;
                s.margin = w1 * t1.margin + w2 * t2.margin + w3 * t3.margin;
                if (s.margin < 0) return {};
                s.found = 1;
                s.x = w1 * t1.x + w2 * t2.x + w3 * t3.x;
                s.y = w1 * t1.y + w2 * t2.y + w3 * t3.y;
                s.z = w1 * t1.z + w2 * t2.z + w3 * t3.z;
                s.road = w1 * t1.road + w2 * t2.road + w3 * t3.road;
                s.routeDistance = w1 * t1.routeDistance + w2 * t2.routeDistance + w3 * t3.routeDistance;
                s.light = t1.light;
                s.occlusion = t1.occlusion;
                std::copy(t1.normal, t1.normal + 3, s.normal);
                const float dy2 = t2.y - t1.y, dy3 = t3.y - t1.y;
                s.slope = std::hypot(dy2 * e2z - dy3 * e1z, dy3 * e1x - dy2 * e2x) / std::max(std::fabs(det), 0.000001f);
                return s;
            }
        }
    return {};
}

} // namespace vw::terrain::surface
