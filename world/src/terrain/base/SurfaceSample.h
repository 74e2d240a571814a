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

// What every sampler of the surface shares, so that all of them agree to the bit: a point is
// held by the first triangle of the cells about it, searched rows outer, columns inner, each
// cell's first triangle before its second.
namespace search {

// The 9 m cell column (or row) of coordinate `v` from the grid origin `o`, saturated, 0 for NaN.
int64_t cellOf(float v, float o);

// Whether triangle (t1, t2, t3) holds (x, z) in the ground plane: each of its weights, left in
// `w`, at least −0.00001.
inline bool holds(const grid::GridVertex &t1, const grid::GridVertex &t2, const grid::GridVertex &t3, float x, float z,
                  float w[3]) {
    const float e1x = t2.x - t1.x, e1z = t2.z - t1.z, e2x = t3.x - t1.x, e2z = t3.z - t1.z;
    const float qx = x - t1.x, qz = z - t1.z;
    const float det = e1x * e2z - e1z * e2x;
    const float n2 = qx * e2z - qz * e2x, n3 = qz * e1x - qx * e1z;
    // A point a hundredth of the triangle outside it is passed over without dividing: its
    // weights would fail the test below by far more than their rounding.
    const float sd = std::fabs(det), s2 = det < 0 ? -n2 : n2, s3 = det < 0 ? -n3 : n3;
    if (sd > 0 && sd <= 3.4028235e38f && (s2 < -0.01f * sd || s3 < -0.01f * sd || s2 + s3 > 1.01f * sd)) return false;
    w[1] = n2 / det, w[2] = n3 / det, w[0] = 1 - w[1] - w[2];
    return w[0] >= -0.00001f && w[1] >= -0.00001f && w[2] >= -0.00001f;
}

// The sample on the triangle that holds a point with weights `w`: not found where its margin
// there is negative.
inline Sample on(const grid::GridVertex &t1, const grid::GridVertex &t2, const grid::GridVertex &t3, const float w[3]) {
    Sample s;
    s.margin = w[0] * t1.margin + w[1] * t2.margin + w[2] * t3.margin;
    if (s.margin < 0) return {};
    s.found = 1;
    s.x = w[0] * t1.x + w[1] * t2.x + w[2] * t3.x;
    s.y = w[0] * t1.y + w[1] * t2.y + w[2] * t3.y;
    s.z = w[0] * t1.z + w[1] * t2.z + w[2] * t3.z;
    s.road = w[0] * t1.road + w[1] * t2.road + w[2] * t3.road;
    s.routeDistance = w[0] * t1.routeDistance + w[1] * t2.routeDistance + w[2] * t3.routeDistance;
    s.light = t1.light;
    s.occlusion = t1.occlusion;
    std::copy(t1.normal, t1.normal + 3, s.normal);
    const float e1x = t2.x - t1.x, e1z = t2.z - t1.z, e2x = t3.x - t1.x, e2z = t3.z - t1.z;
    const float det = e1x * e2z - e1z * e2x;
    const float dy2 = t2.y - t1.y, dy3 = t3.y - t1.y;
    s.slope = std::hypot(dy2 * e2z - dy3 * e1z, dy3 * e1x - dy2 * e2x) / std::max(std::fabs(det), 0.000001f);
    return s;
}

// The corners of the two triangles of a cell with corners A, B, C, D (a, b, c', d), cut along
// a–c' or b–d: the first triangle, then the second.
struct Triangles {
    const grid::GridVertex *t[2][3];
    Triangles(const grid::GridVertex &A, const grid::GridVertex &B, const grid::GridVertex &C, const grid::GridVertex &D,
              bool ac)
        : t {{&A, &B, ac ? &C : &D}, {ac ? &A : &B, &C, &D}} {}
};

} // namespace search
} // namespace vw::terrain::surface
