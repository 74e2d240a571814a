#pragma once
// The height ranges that small roadside furniture occupies, on 0.5 m cells, so trees, plants and
// walls can ask whether a spot is free.
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "terrain/base/Grid.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::keepout {

class KeepOut {
public:
    // Widens the cells under every triangle no longer or wider than 4 m; on the ground only the
    // lowest 2.5 m above it count.
    void mark(std::span<const mesh::Vertex> vertices, const grid::Grid &grid, bool onGround);
    // Whether a marked cell whose centre lies within radius + 0.355 m of (x, z) overlaps the
    // height range (low, high).
    bool hits(float x, float z, float radius, float low, float high) const;
    bool empty() const { return cells_.empty(); }

private:
    std::map<std::pair<int32_t, int32_t>, std::pair<float, float>> cells_;
};

} // namespace vw::terrain::keepout
