#pragma once
// Surface samples of a small lattice of points, each exactly what `surfaceAt` gives: the grid
// vertices and cell cuts about the lattice are fetched once for all of them, not up to sixteen
// vertices a point (a vertex off the stored tiles costs three noise sums), and each triangle is
// laid over the points near it instead of each point searching nine cells. One window per
// thread: sampling fills its cache.
#include <cstdint>
#include <span>
#include <vector>

#include "terrain/base/Grid.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::surface {

class Window {
public:
    explicit Window(const grid::Grid &grid) : grid_(grid) {}
    // The samples at every (xs[i], zs[j]), row j after row j, into `out` (xs.size() × zs.size());
    // coordinates out of order or not finite are sampled point by point.
    void lattice(std::span<const float> xs, std::span<const float> zs, std::span<Sample> out);

private:
    // Aims the window at the points with x0 ≤ x ≤ x1 and z0 ≤ z ≤ z1, forgetting what it held;
    // none held (`across_` 0) when that takes too many vertices.
    void frame(float x0, float z0, float x1, float z1);
    const grid::GridVertex &vertex(int64_t c, int64_t r);
    bool cut(int64_t c, int64_t r) const { return cuts_[uint64_t(r - r0_) * across_ + uint64_t(c - c0_)] != 0; }

    const grid::Grid &grid_;
    int64_t c0_ = 0, r0_ = 0, c1_ = -1, r1_ = -1; // the vertex range held
    uint64_t across_ = 0;
    std::vector<grid::GridVertex> vertices_;
    std::vector<uint8_t> fetched_;        // per vertex: 1 once it is in `vertices_`
    std::vector<uint8_t> cuts_;           // per cell of the range: 1 when cut along a–c'
    std::vector<int64_t> columns_, rows_; // the lattice's cell columns and rows
    std::vector<uint8_t> owned_;          // per lattice point: 1 once a triangle decided it
};

} // namespace vw::terrain::surface
