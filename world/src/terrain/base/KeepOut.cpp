/*
 * Records which half-metre ground cells built triangles occupy, with one height range per cell,
 * and tells whether an upright cylinder meets them. mark() fills the cells and hits() only reads
 * them, so objects must be marked before the questions that should see them.
 */
#include "terrain/base/KeepOut.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::keepout {
namespace {

// Floor, not truncation, keeps cells even across zero: -0.3 falls in cell -1. The upper limit is
// the largest float that still fits an int32_t.
int32_t cellOf(float v) { return int32_t(std::clamp(std::floor(2.0f * v), -2147483648.0f, 2147483520.0f)); }

} // namespace

void KeepOut::mark(std::span<const mesh::Vertex> vertices, const grid::Grid &grid, bool onGround) {
    for (size_t i = 0; i + 3 <= vertices.size(); i += 3) {
        Vec3 lo = vertices[i].position, hi = lo;
        for (size_t k = 1; k < 3; ++k) {
            const Vec3 &p = vertices[i + k].position;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        // The size limit also bounds the loops below to 9 cells per axis.
        if (hi.x - lo.x > 4 || hi.z - lo.z > 4 || !std::isfinite(lo.x + lo.z + hi.x + hi.z)) continue;
        if (onGround) {
            const surface::Sample s = surface::surfaceAt(grid, lo.x, lo.z);
            // With ground at 10, a triangle from 11 to 15 is marked only up to 12.5, and one
            // starting above 12.5 is skipped. Without a ground sample the cap counts from the
            // triangle's own lowest point.
            const float top = (s.found ? s.y : lo.y) + 2.5f;
            if (lo.y > top) continue;
            hi.y = std::min(hi.y, top);
        }
        for (int32_t row = cellOf(lo.z); row <= cellOf(hi.z); ++row)
            for (int32_t col = cellOf(lo.x); col <= cellOf(hi.x); ++col) {
                // The inverted start lets the first triangle set both ends. Later ones widen the
                // range, so pieces at 0 to 1 and 5 to 6 fill the gap between them too.
                auto [it, fresh] = cells_.try_emplace({col, row}, 3.4028235e38f, -3.4028235e38f);
                it->second.first = std::min(it->second.first, lo.y);
                it->second.second = std::max(it->second.second, hi.y);
            }
    }
}

bool KeepOut::hits(float x, float z, float radius, float low, float high) const {
    if (cells_.empty()) return false;
    const int32_t r0 = cellOf(z - radius), r1 = cellOf(z + radius), c0 = cellOf(x - radius), c1 = cellOf(x + radius);
    // A question wider than the marked cells can only meet those cells.
    if (int64_t(r1 - r0 + 1) * int64_t(c1 - c0 + 1) > int64_t(cells_.size())) {
        for (const auto &[key, range] : cells_) {
            if (key.first < c0 || key.first > c1 || key.second < r0 || key.second > r1) continue;
            const float cx = (float(key.first) + 0.5f) / 2, cz = (float(key.second) + 0.5f) / 2;
            // 0.355 is just over half the diagonal of a half-metre cell, so a circle that reaches
            // only a cell's corner still counts. Height ranges that merely touch do not.
            if (std::hypot(x - cx, z - cz) < radius + 0.355f && range.first < high && range.second > low) return true;
        }
        return false;
    }
    for (int32_t row = r0; row <= r1; ++row)
        for (int32_t col = c0; col <= c1; ++col) {
            auto it = cells_.find({col, row});
            if (it == cells_.end()) continue;
            const float cx = (float(col) + 0.5f) / 2, cz = (float(row) + 0.5f) / 2;
            // This must stay the same test as in the branch above, since the number of marked
            // cells alone decides which one runs.
            if (std::hypot(x - cx, z - cz) < radius + 0.355f && it->second.first < high && it->second.second > low) return true;
        }
    return false;
}

} // namespace vw::terrain::keepout
