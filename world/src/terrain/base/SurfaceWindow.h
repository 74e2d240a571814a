#pragma once
// Surface samples of many points in one small box, each exactly what `surfaceAt` gives: the grid
// vertices and cell cuts about the box are fetched once for all of them, not up to sixteen
// vertices a point (a vertex off the stored tiles costs three noise sums). One window per
// thread: sampling fills its cache.
#include <cstdint>
#include <vector>

#include "terrain/base/Grid.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::surface {

class Window {
public:
    explicit Window(const grid::Grid &grid) : grid_(grid) {}
    // Aims the window at the points with x0 ≤ x ≤ x1 and z0 ≤ z ≤ z1, forgetting what it held.
    void frame(float x0, float z0, float x1, float z1);
    // The sample at (x, z); a point outside the framed box is sampled from the grid.
    Sample at(float x, float z);

private:
    const grid::Grid &grid_;
    int64_t c0_ = 0, r0_ = 0, c1_ = -1, r1_ = -1; // the vertex range held
    uint64_t across_ = 0;
    std::vector<grid::GridVertex> vertices_;
    std::vector<uint8_t> fetched_; // per vertex: 1 once it is in `vertices_`
    std::vector<uint8_t> cuts_;    // per cell of the range: 1 when cut along a–c'
};

} // namespace vw::terrain::surface
