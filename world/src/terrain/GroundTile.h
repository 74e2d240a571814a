#pragma once
// One tile of the near ground, 24 × 24 cells of 9 m: its ground surface clipped to the modelled
// band, with a curtain (or, with a far field, a skirt) where the band ends, and everything that
// stands on it. Tiles are independent; the terrain build runs them on its workers.
#include <cstdint>
#include <vector>

#include "buildings/RoadNear.h"
#include "terrain/AssemblyInputs.h"
#include "terrain/base/ClearanceSource.h"
#include "terrain/base/GrassClump.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Heightfield.h"
#include "terrain/base/Mesh.h"
#include "terrain/base/Vegetation.h"

namespace vw::terrain {

// What every tile reads, read-only while the tiles are built.
struct TileJob {
    const grid::Grid &grid;
    const assembly::Inputs &inputs;
    const heightfield::Heightfield &heightField;
    uint8_t vegetation = 1;
    const houses::RoadNear *roads = nullptr; // the road lines the scenery's houses keep clear of
};

struct TileResult {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::Glow> glows;
    std::vector<clearance::Source> sources;
    std::vector<tree_asset::PlacedTree> trees;
    std::vector<grass::GrassClump> grass;
};

// The tile whose first vertex is (c0, r0), both multiples of 24.
TileResult groundTile(const TileJob &job, uint64_t c0, uint64_t r0);
// The same tile's ground and curtain on cells of `stride` × `stride` grid cells, and its woods in
// their simple form: the coarse level that stands in for it in the distance where vertices are dear.
std::vector<mesh::Vertex> coarseGroundTile(const TileJob &job, uint64_t c0, uint64_t r0, uint64_t stride);

namespace ground {
// The part of triangle (p, q, r) whose ground margin is 0 or more, and the points where its
// edges cross the band's edge, in edge order; every value interpolated.
struct Clipped {
    std::vector<grid::GridVertex> polygon, cut;
};
Clipped clip(const grid::GridVertex &p, const grid::GridVertex &q, const grid::GridVertex &r);
} // namespace ground

} // namespace vw::terrain
