#include "terrain/base/SurfaceWindow.h"

#include <algorithm>
#include <cmath>

namespace vw::terrain::surface {
namespace {

bool storedAt(const grid::Grid &g, int64_t c, int64_t r) {
    uint64_t e;
    return g.tiles.entryOf(uint64_t(c), uint64_t(r), &e);
}

} // namespace

void Window::frame(float x0, float z0, float x1, float z1) {
    c0_ = 0, r0_ = 0, c1_ = -1, r1_ = -1, across_ = 0;
    // Every point of the box has its block between those of the box's corners: the cell of a
    // coordinate never decreases as the coordinate grows.
    const int64_t cols = int64_t(grid_.columns()), rows = int64_t(grid_.rows());
    const int64_t fc0 = search::cellOf(x0, grid_.origin[0]), fc1 = search::cellOf(x1, grid_.origin[0]);
    const int64_t fr0 = search::cellOf(z0, grid_.origin[1]), fr1 = search::cellOf(z1, grid_.origin[1]);
    const int64_t c0 = std::max<int64_t>(fc0 - 1, 0), c1 = std::min<int64_t>(fc1 + 2, cols - 1);
    const int64_t r0 = std::max<int64_t>(fr0 - 1, 0), r1 = std::min<int64_t>(fr1 + 2, rows - 1);
    // A box too large (or NaN) for a cache is left to the grid.
    if (c0 > c1 || r0 > r1 || (c1 - c0 + 1) * (r1 - r0 + 1) > 4096) return;
    c0_ = c0, c1_ = c1, r0_ = r0, r1_ = r1;
    across_ = uint64_t(c1 - c0 + 1);
    const uint64_t n = across_ * uint64_t(r1 - r0 + 1);
    vertices_.resize(n);
    fetched_.assign(n, 0);
    cuts_.resize(n);
    for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = c0; c <= c1; ++c)
            cuts_[uint64_t(r - r0) * across_ + uint64_t(c - c0)] = grid::cutsAlongAC(grid_.seed, uint64_t(c), uint64_t(r));
}

const grid::GridVertex &Window::vertex(int64_t c, int64_t r) {
    const uint64_t k = uint64_t(r - r0_) * across_ + uint64_t(c - c0_);
    if (!fetched_[k]) {
        vertices_[k] = grid_.at(uint64_t(c), uint64_t(r));
        fetched_[k] = 1;
    }
    return vertices_[k];
}

void Window::lattice(std::span<const float> xs, std::span<const float> zs, std::span<Sample> out) {
    const size_t nx = xs.size(), nz = zs.size();
    std::fill(out.begin(), out.end(), Sample {});
    if (nx == 0 || nz == 0) return;
    auto pointwise = [&] {
        for (size_t j = 0; j < nz; ++j)
            for (size_t i = 0; i < nx; ++i) out[j * nx + i] = surfaceAt(grid_, xs[i], zs[j]);
    };
    // Only finite ascending coordinates keep every point's cells in order with the lattice's.
    for (size_t i = 0; i < nx; ++i)
        if (!std::isfinite(xs[i]) || (i > 0 && !(xs[i - 1] <= xs[i]))) return pointwise();
    for (size_t j = 0; j < nz; ++j)
        if (!std::isfinite(zs[j]) || (j > 0 && !(zs[j - 1] <= zs[j]))) return pointwise();
    const int64_t cols = int64_t(grid_.columns()), rows = int64_t(grid_.rows());
    columns_.resize(nx), rows_.resize(nz);
    for (size_t i = 0; i < nx; ++i) columns_[i] = search::cellOf(xs[i], grid_.origin[0]);
    for (size_t j = 0; j < nz; ++j) rows_[j] = search::cellOf(zs[j], grid_.origin[1]);
    // No vertex block about the first and last points: none about any point between, all off
    // the grid.
    if (std::max<int64_t>(columns_.front() - 1, 0) > std::min<int64_t>(columns_.back() + 2, cols - 1) ||
        std::max<int64_t>(rows_.front() - 1, 0) > std::min<int64_t>(rows_.back() + 2, rows - 1))
        return;
    frame(xs.front(), zs.front(), xs.back(), zs.back());
    if (across_ == 0) return pointwise(); // too many vertices about the points for a cache
    // A point whose block touches no stored tile is off the ground: owned by nothing, found by
    // nothing. Blocks change only where the cell column or row does.
    owned_.assign(nx * nz, 0);
    for (size_t j = 0; j < nz; ++j) {
        const int64_t fr = rows_[j];
        const int64_t r0 = std::max<int64_t>(fr - 1, 0), r1 = std::min<int64_t>(fr + 2, rows - 1);
        bool none = true;
        for (size_t i = 0; i < nx; ++i) {
            if (i == 0 || columns_[i] != columns_[i - 1]) {
                const int64_t fc = columns_[i];
                const int64_t c0 = std::max<int64_t>(fc - 1, 0), c1 = std::min<int64_t>(fc + 2, cols - 1);
                none = c0 > c1 || r0 > r1 ||
                       (!storedAt(grid_, c0, r0) && !storedAt(grid_, c1, r0) && !storedAt(grid_, c0, r1) && !storedAt(grid_, c1, r1));
            }
            owned_[j * nx + i] = none;
        }
    }
    // The cells some point searches: a point of cell column fc searches columns fc − 1 to
    // fc + 1 (within the grid), rows likewise; in the row-major order of every point's search,
    // so the first triangle laid over a point is the first its own search would find.
    const int64_t cFirst = std::max<int64_t>(columns_.front() - 1, 0), cLast = std::min<int64_t>(columns_.back() + 1, cols - 2);
    const int64_t rFirst = std::max<int64_t>(rows_.front() - 1, 0), rLast = std::min<int64_t>(rows_.back() + 1, rows - 2);
    float w[3];
    for (int64_t r = rFirst; r <= rLast; ++r) {
        // The rows of points that search row r: cell row within r − 1 … r + 1.
        const size_t ja = size_t(std::lower_bound(rows_.begin(), rows_.end(), r - 1) - rows_.begin());
        const size_t jb = size_t(std::upper_bound(rows_.begin(), rows_.end(), r + 1) - rows_.begin());
        if (ja >= jb) continue;
        for (int64_t c = cFirst; c <= cLast; ++c) {
            const size_t ia = size_t(std::lower_bound(columns_.begin(), columns_.end(), c - 1) - columns_.begin());
            const size_t ib = size_t(std::upper_bound(columns_.begin(), columns_.end(), c + 1) - columns_.begin());
            if (ia >= ib) continue;
            const search::Triangles cell(vertex(c, r), vertex(c + 1, r), vertex(c + 1, r + 1), vertex(c, r + 1), cut(c, r));
            for (const auto &t : cell.t) {
                const grid::GridVertex &t1 = *t[0], &t2 = *t[1], &t3 = *t[2];
                size_t i0 = ia, i1 = ib, j0 = ja, j1 = jb;
                // A well-shaped triangle holds no point farther than a twentieth of its size
                // outside its box: the points beyond are left out before any test.
                const float lx = std::min({t1.x, t2.x, t3.x}), hx = std::max({t1.x, t2.x, t3.x});
                const float lz = std::min({t1.z, t2.z, t3.z}), hz = std::max({t1.z, t2.z, t3.z});
                const float span = std::max(hx - lx, hz - lz);
                const float det = (t2.x - t1.x) * (t3.z - t1.z) - (t2.z - t1.z) * (t3.x - t1.x);
                if (span > 0 && span < 1000 && std::fabs(det) >= 0.05f * span * span) {
                    const float m = 0.05f * span + 0.01f;
                    i0 = std::max(i0, size_t(std::lower_bound(xs.begin(), xs.end(), lx - m) - xs.begin()));
                    i1 = std::min(i1, size_t(std::upper_bound(xs.begin(), xs.end(), hx + m) - xs.begin()));
                    j0 = std::max(j0, size_t(std::lower_bound(zs.begin(), zs.end(), lz - m) - zs.begin()));
                    j1 = std::min(j1, size_t(std::upper_bound(zs.begin(), zs.end(), hz + m) - zs.begin()));
                }
                for (size_t j = j0; j < j1; ++j)
                    for (size_t i = i0; i < i1; ++i) {
                        const size_t k = j * nx + i;
                        if (owned_[k] || !search::holds(t1, t2, t3, xs[i], zs[j], w)) continue;
                        owned_[k] = 1;
                        out[k] = search::on(t1, t2, t3, w);
                    }
            }
        }
    }
}

} // namespace vw::terrain::surface
