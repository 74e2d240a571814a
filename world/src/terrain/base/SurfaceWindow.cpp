#include "terrain/base/SurfaceWindow.h"

#include <algorithm>

namespace vw::terrain::surface {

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

Sample Window::at(float x, float z) {
    const search::Block b = search::blockOf(grid_, x, z);
    if (b.none) return {};
    if (b.c0 < c0_ || b.r0 < r0_ || b.c1 > c1_ || b.r1 > r1_) return surfaceAt(grid_, x, z);
    auto corner = [&](int64_t c, int64_t r) -> const grid::GridVertex & {
        const uint64_t k = uint64_t(r - r0_) * across_ + uint64_t(c - c0_);
        if (!fetched_[k]) {
            vertices_[k] = grid_.at(uint64_t(c), uint64_t(r));
            fetched_[k] = 1;
        }
        return vertices_[k];
    };
    return search::cells(b, x, z, corner, [&](int64_t c, int64_t r) { return cuts_[uint64_t(r - r0_) * across_ + uint64_t(c - c0_)] != 0; });
}

} // namespace vw::terrain::surface
