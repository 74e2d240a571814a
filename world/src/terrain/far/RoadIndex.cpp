/*
 * Sorts the route's segments into a uniform ground grid and measures a point's distance to the
 * route from the cells around it. The constructor flattens the points to x and z and builds the
 * cell lists in two passes; after that inside() and cell() only read them. With no points the grid
 * has zero cells, so inside() has nothing to search and cell() has no valid argument.
 */
#include "terrain/far/RoadIndex.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::far {
namespace {

constexpr float kCell = 80;

// The signed cell of coordinate v, held within range for points far off the grid.
int64_t cellOf(float v, float origin) {
    const double c = std::floor((double(v) - origin) / kCell);
    // Clamped while still a double, because converting a value beyond int64_t's range is
    // undefined; 1e15 also leaves room for the ± 4 in inside().
    return int64_t(std::clamp(c, -1e15, 1e15));
}

} // namespace

RoadIndex::RoadIndex(const std::vector<Vec3> &routePoints, bool isLoop) : loop_(isLoop) {
    points_.reserve(routePoints.size());
    float lo[2] = {3.4028235e38f, 3.4028235e38f}, hi[2] = {-3.4028235e38f, -3.4028235e38f};
    for (const Vec3 &p : routePoints) {
        points_.push_back({p.x, p.z});
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.z);
        hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.z);
    }
    if (points_.empty()) return;
    // One cell of margin on the low side puts the lowest point in cell 1; the + 2 below leaves a
    // cell after the highest.
    origin_ = {lo[0] - kCell, lo[1] - kCell};
    cols_ = size_t((hi[0] - origin_[0]) / kCell) + 2;
    rows_ = size_t((hi[1] - origin_[1]) / kCell) + 2;
    const size_t n = points_.size();
    const size_t segments = n < 2 ? 0 : (loop_ ? n : n - 1);
    // Each segment's rectangle of cells, visited twice: once to count, once to fill, so the lists
    // come out ascending without a list per cell.
    auto eachCell = [&](auto &&fn) {
        for (size_t k = 0; k < segments; ++k) {
            const auto &a = points_[k], &b = points_[(k + 1) % n];
            const int64_t r0 = cellOf(std::min(a[1], b[1]), origin_[1]), r1 = cellOf(std::max(a[1], b[1]), origin_[1]);
            const int64_t c0 = cellOf(std::min(a[0], b[0]), origin_[0]), c1 = cellOf(std::max(a[0], b[0]), origin_[0]);
            for (int64_t r = std::max<int64_t>(r0, 0); r <= std::min<int64_t>(r1, int64_t(rows_) - 1); ++r)
                for (int64_t c = std::max<int64_t>(c0, 0); c <= std::min<int64_t>(c1, int64_t(cols_) - 1); ++c)
                    fn(size_t(r) * cols_ + size_t(c), uint32_t(k));
        }
    };
    start_.assign(cols_ * rows_ + 1, 0);
    eachCell([&](size_t cell, uint32_t) { ++start_[cell + 1]; });
    // The counts sit one slot late, so the running sum turns them into starts: counts 1, 2, 0 give
    // 0, 1, 3, 3.
    for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    entries_.resize(start_.back());
    std::vector<uint64_t> fill(start_.begin(), start_.end() - 1);
    eachCell([&](size_t cell, uint32_t k) { entries_[fill[cell]++] = k; });
}

std::vector<uint32_t> RoadIndex::cell(size_t column, size_t row) const {
    const size_t k = row * cols_ + column;
    return {entries_.begin() + int64_t(start_[k]), entries_.begin() + int64_t(start_[k + 1])};
}

float RoadIndex::inside(uint32_t seed, float x, float z) const {
    const float n = mesh::fbm(3, seed ^ 0x33u, x * 0.0035f, z * 0.0035f);
    const int64_t r = cellOf(z, origin_[1]), c = cellOf(x, origin_[0]);
    const int64_t r0 = std::max<int64_t>(r - 4, 0), r1 = std::min<int64_t>(r + 4, int64_t(rows_) - 1);
    const int64_t c0 = std::max<int64_t>(c - 4, 0), c1 = std::min<int64_t>(c + 4, int64_t(cols_) - 1);
    // 320², the result when no segment is near. The four cells on each side of the point's own
    // reach at least 320 m, so a closer segment is sure to be listed in the window.
    float best = 102400;
    const size_t count = points_.size();
    for (int64_t row = r0; row <= r1; ++row)
        for (int64_t col = c0; col <= c1; ++col) {
            const size_t k = size_t(row) * cols_ + size_t(col);
            for (uint64_t e = start_[k]; e < start_[k + 1]; ++e) {
                const uint32_t s = entries_[e];
                const auto &a = points_[s], &b = points_[(s + 1) % count];
                const float bx = b[0] - a[0], bz = b[1] - a[1];
                const float px = x - a[0], pz = z - a[1];
                // The floor keeps a segment of two equal points from dividing zero by zero: t
                // becomes 0 and the distance is taken from a.
                const float t = std::clamp((px * bx + pz * bz) / std::max(bx * bx + bz * bz, 0.000001f), 0.0f, 1.0f);
                const float dx = x - (a[0] + t * bx), dz = z - (a[1] + t * bz);
                best = std::min(best, dx * dx + dz * dz);
            }
        }
    const float d = (r0 > r1 || c0 > c1) ? 320.0f : std::sqrt(best);
    // Noise of 0.5 gives 150 m; the upper bound is met at 0.98.
    const float w = std::clamp((n - 0.5f) * 150 + 150, 70.0f, 222.0f);
    return w - d;
}

} // namespace vw::terrain::far
