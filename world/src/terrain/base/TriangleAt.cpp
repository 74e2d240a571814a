/*
 * Finds the grid triangle under a ground point by testing both triangles of each cell near it and
 * returning the first hit with its weights. Jitter moves the vertices, so the point may lie in a
 * neighbour of its nominal cell. Where triangles overlap or share an edge, the search order
 * decides: rows outer, columns inner, then the order within the cell.
 */
#include "terrain/base/TriangleAt.h"

#include <algorithm>
#include <cmath>

namespace vw::terrain::settle {
namespace {

struct Planar {
    uint64_t column, row;
    float x, z;
};

// Barycentric weights of (x, z) in (p, q, r) in the ground plane; inside at −0.00001 or more.
std::optional<Triangle> inside(const Planar &p, const Planar &q, const Planar &r, float x, float z) {
    const float e1x = q.x - p.x, e1z = q.z - p.z, e2x = r.x - p.x, e2z = r.z - p.z;
    const float det = e1x * e2z - e2x * e1z;
    // A triangle without area in the ground plane holds no point. Either winding passes, as
    // dividing by the signed determinant cancels its sign.
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    const float dx = x - p.x, dz = z - p.z;
    const float v = (dx * e2z - e2x * dz) / det, w = (e1x * dz - dx * e1z) / det;
    const float u = 1 - v - w;
    // Negated as a whole so that NaN weights are rejected too.
    if (!(u >= -0.00001f && v >= -0.00001f && w >= -0.00001f)) return std::nullopt;
    return Triangle {Corner {p.column, p.row, u}, Corner {q.column, q.row, v}, Corner {r.column, r.row, w}};
}

} // namespace

std::optional<Triangle> triangleAt(const grid::Grid &grid, float x, float z) {
    const uint64_t cols = grid.columns(), rows = grid.rows();
    if (cols < 2 || rows < 2) return std::nullopt;
    const double fc = std::floor((double(x) - grid.origin[0]) / 9.0), fr = std::floor((double(z) - grid.origin[1]) / 9.0);
    if (!std::isfinite(fc) || !std::isfinite(fr)) return std::nullopt;
    // Clamped as doubles because the cast to unsigned comes later. With fc = −1 only column 0 is
    // searched; with fc = −5, c1 is −4 and the loop never runs.
    const double c0 = std::max(fc - 1, 0.0), c1 = std::min(fc + 1, double(cols - 2));
    const double r0 = std::max(fr - 1, 0.0), r1 = std::min(fr + 1, double(rows - 2));
    auto corner = [&](uint64_t c, uint64_t r) {
        const grid::GridVertex v = grid.at(c, r);
        return Planar {c, r, v.x, v.z};
    };
    for (double rd = r0; rd <= r1; ++rd)
        for (double cd = c0; cd <= c1; ++cd) {
            const uint64_t c = uint64_t(cd), r = uint64_t(rd);
            const Planar a = corner(c, r), b = corner(c + 1, r), cc = corner(c + 1, r + 1), d = corner(c, r + 1);
            std::optional<Triangle> hit;
            if (grid::cutsAlongAC(grid.seed, c, r)) {
                if (!(hit = inside(a, b, cc, x, z))) hit = inside(a, cc, d, x, z);
            } else {
                if (!(hit = inside(a, b, d, x, z))) hit = inside(b, cc, d, x, z);
            }
            if (hit) return hit;
        }
    return std::nullopt;
}

} // namespace vw::terrain::settle
