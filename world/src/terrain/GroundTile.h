#pragma once
// One tile of the near ground, 24 × 24 cells of 9 m: its ground surface clipped to the modelled
// band, with a curtain (or, with a far field, a skirt) where the band ends, and everything that
// stands on it. Tiles are independent; the terrain build runs them on its workers.
#include <cstdint>
#include <vector>

#include "terrain/AssemblyInputs.h"
#include "terrain/Placed.h"
#include "terrain/SceneryBuilders.h"
#include "terrain/base/ClearanceSource.h"
#include "terrain/base/GrassClump.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Heightfield.h"
#include "terrain/base/KeepOut.h"
#include "terrain/base/Mesh.h"
#include "terrain/base/Vegetation.h"

namespace vw::terrain {

// What every tile reads, read-only while the tiles are built.
struct TileJob {
    const grid::Grid &grid;
    const assembly::Inputs &inputs;
    const heightfield::Heightfield &heightField;
    uint8_t vegetation = 1;
    // With scenery: where its houses and trees stand, and who builds them.
    const real::Placed *placed = nullptr;
    const SceneryBuilders *builders = nullptr;
    const keepout::KeepOut *keepOut = nullptr; // the furniture's, when built
    // Whether the houses also get their far form, for a ground with a coarse level.
    bool farHouses = false;
};

struct TileResult {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::Glow> glows;
    std::vector<clearance::Source> sources;
    std::vector<tree_asset::PlacedTree> trees;
    std::vector<grass::GrassClump> grass;
    // The houses' far forms, for the tile's coarse level, when the job asks for them.
    std::vector<mesh::Vertex> farHouses;
};

// The tile whose first vertex is (c0, r0), both multiples of 24.
TileResult groundTile(const TileJob &job, uint64_t c0, uint64_t r0);
// The same tile's ground and curtain on cells of `stride` × `stride` grid cells, and its woods in
// their simple form: the coarse level that stands in for it in the distance where vertices are dear.
// Its curtain at the band's cut hangs as deep as the full level's; the rest of it, which only the
// far land beyond needs, is apart in `deepCurtain`.
struct CoarseTile {
    std::vector<mesh::Vertex> vertices, deepCurtain;
};
CoarseTile coarseGroundTile(const TileJob &job, uint64_t c0, uint64_t r0, uint64_t stride);

namespace ground {
// The part of triangle (p, q, r) whose ground margin is 0 or more, and the points where its
// edges cross the band's edge, in edge order; every value interpolated.
struct Clipped {
    std::vector<grid::GridVertex> polygon, cut;
};
Clipped clip(const grid::GridVertex &p, const grid::GridVertex &q, const grid::GridVertex &r);
} // namespace ground

} // namespace vw::terrain
