#pragma once
// The surface under a horizontal point of the built near ground: the ground triangle that holds
// it, cut along the same diagonal as the ground mesh, so a sample lies exactly on that mesh.
#include <algorithm>
#include <cmath>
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

namespace search {

// The 9 m cell column (or row) of coordinate `v` from the grid origin `o`, saturated, 0 for NaN.
int64_t cellOf(float v, float o);

// The vertex block around a point: columns c0..c1 and rows r0..r1 of vertices, the cells
// searched up to `lastColumn` and `lastRow`; `none` when the point is off the grid or the block
// touches no stored tile.
struct Block {
    bool none = true;
    int64_t c0 = 0, c1 = 0, r0 = 0, r1 = 0, lastColumn = 0, lastRow = 0;
};
Block blockOf(const grid::Grid &g, float x, float z);

// The cells of `b` searched in order for the first triangle holding (x, z): every sampler goes
// through here, so that all of them agree to the bit. `corner(c, r)` gives grid vertex (c, r),
// `cut(c, r)` whether cell (c, r) is cut along its a–c' diagonal.
template <class Corner, class Cut> Sample cells(const Block &b, float x, float z, Corner &&corner, Cut &&cut) {
    for (int64_t r = b.r0; r <= b.lastRow; ++r)
        for (int64_t c = b.c0; c <= b.lastColumn; ++c) {
            const grid::GridVertex &A = corner(c, r), &B = corner(c + 1, r), &C = corner(c + 1, r + 1), &D = corner(c, r + 1);
            const bool ac = cut(c, r);
            const grid::GridVertex *tris[2][3] = {{&A, &B, ac ? &C : &D}, {ac ? &A : &B, &C, &D}};
            for (const auto &t : tris) {
                const grid::GridVertex &t1 = *t[0], &t2 = *t[1], &t3 = *t[2];
                const float e1x = t2.x - t1.x, e1z = t2.z - t1.z, e2x = t3.x - t1.x, e2z = t3.z - t1.z;
                const float qx = x - t1.x, qz = z - t1.z;
                const float det = e1x * e2z - e1z * e2x;
                const float n2 = qx * e2z - qz * e2x, n3 = qz * e1x - qx * e1z;
                // A point a hundredth of the triangle outside it is passed over without dividing:
                // its weights would fail the test below by far more than their rounding.
                const float sd = std::fabs(det), s2 = det < 0 ? -n2 : n2, s3 = det < 0 ? -n3 : n3;
                if (sd > 0 && sd <= 3.4028235e38f && (s2 < -0.01f * sd || s3 < -0.01f * sd || s2 + s3 > 1.01f * sd)) continue;
                const float w2 = n2 / det, w3 = n3 / det, w1 = 1 - w2 - w3;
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

} // namespace search
} // namespace vw::terrain::surface
