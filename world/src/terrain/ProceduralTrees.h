#pragma once
// The woods of a course without real scenery: simple low-polygon conifers and broadleaves
// scattered over one ground tile in noise-driven patches, away from the road, the cabins and steep
// slopes, thinning out towards the high ground, each shaded once for the sun.
#include <cstdint>
#include <vector>

#include "terrain/AssemblyInputs.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Heightfield.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::woods {

// Appends the trees of the tile whose first vertex is (c0, r0); `distant` gives each its simple
// form, for the tile's coarse level.
void plant(const grid::Grid &grid, const heightfield::Heightfield &field, const assembly::Inputs &inputs, uint64_t c0,
           uint64_t r0, std::vector<mesh::Vertex> &vertices, bool distant = false);

// One tree's mesh: 36 vertices for a conifer, 81 for a broadleaf.
struct Tree {
    float x = 0, y0 = 0, z = 0; // foot
    float size = 1, brightness = 1, turn = 0, slope = 0, shadow = 0;
    bool broadleaf = false;
    float crownPick = 0; // chooses the broadleaf's tint
};
void emit(const Tree &tree, const look::Look &look, std::vector<mesh::Vertex> &vertices);
// The same tree seen from afar: the conifer's lower cone on four sides (12 vertices), the
// broadleaf's crown as a four-sided double pyramid without its trunk (24), in the same colours.
void emitDistant(const Tree &tree, const look::Look &look, std::vector<mesh::Vertex> &vertices);

} // namespace vw::terrain::woods
