#pragma once
// What the terrain build asks of the house and tree builders for a course with scenery: a tree's
// crown and its shading data, one tree, whether a house stands clear of the road, one house. The
// build fills the hooks a caller leaves empty with the house and tree builders.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/Look.h"
#include "core/base/Math.h"
#include "course/Scenery.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Heightfield.h"
#include "terrain/base/Mesh.h"
#include "terrain/base/Vegetation.h"
#include "trees/TreeLight.h"

namespace vw::terrain::real {

// The crown of one scenery tree; trees without a crown keep `present` clear.
struct Crown {
    bool present = false;
    Vec3 centre;
    tree_light::Shade shade;
};

} // namespace vw::terrain::real

namespace vw::terrain {

struct SceneryBuilders {
    // (tree, scenery, grid, world seed, dense scene) → its crown, or none.
    std::function<std::optional<real::Crown>(const scenery::Tree &, const scenery::Scenery &, const grid::Grid &,
                                             uint32_t, bool)>
        crownShade;
    // (tree, scenery, grid, height field, look, shade list, detail level, vertices, placed trees):
    // appends the tree's triangles and its placed model.
    std::function<void(const scenery::Tree &, const scenery::Scenery &, const grid::Grid &,
                       const heightfield::Heightfield &, const look::Look &, const std::vector<tree_light::Shade> &,
                       uint8_t, std::vector<mesh::Vertex> &, std::vector<tree_asset::PlacedTree> &)>
        tree;
    // (building, scenery offset, grid) → none when the house is not built, else its shift (dx, dz).
    std::function<std::optional<std::array<float, 2>>(const scenery::Building &, scenery::Point, const grid::Grid &)>
        clearOfRoad;
    // (building, scenery, grid, height field, look, full detail, candidate, vertices, dx, dz, glows).
    std::function<void(const scenery::Building &, const scenery::Scenery &, const grid::Grid &,
                       const heightfield::Heightfield &, const look::Look &, uint8_t, uint8_t,
                       std::vector<mesh::Vertex> &, float, float, std::vector<mesh::Glow> &)>
        standing;
    // (building, scenery, grid, height field, look, facades, details, vertices, dx, dz): the same
    // house's far form, for the ground's coarse level, by the same budget flags; none without it.
    std::function<void(const scenery::Building &, const scenery::Scenery &, const grid::Grid &,
                       const heightfield::Heightfield &, const look::Look &, uint8_t, uint8_t,
                       std::vector<mesh::Vertex> &, float, float)>
        standingFar;
};

} // namespace vw::terrain
