#pragma once
// Every scenery tree on its way into the world: its crown as a shade for the neighbouring trees,
// and the tree itself built through the procedural builder, logged and sampled into dump files
// when VW_TREE_DUMP names a directory.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "course/Scenery.h"
#include "terrain/base/Mesh.h"
#include "trees/TreeInputs.h"
#include "trees/TreeLight.h"

namespace vw::terrain::vegetation_trees {

// The crown of a tree that passes the placement test; none for one that will not be drawn.
std::optional<tree_light::Shade> crownShade(const scenery::Tree &tree, const scenery::SceneryData &scenery,
                                            scenery::Point offset, const TreeGround &ground, uint32_t seed, bool dense);

// Builds the tree (`model`), then logs and dumps it when `dumpDirectory` is given.
void tree(const scenery::Tree &tree, const scenery::SceneryData &scenery, scenery::Point offset, const TreeGround &ground,
          const TreeSettings &settings, std::span<const tree_light::Shade> shades, uint8_t level,
          std::vector<mesh::Vertex> &out, const std::optional<std::string> &dumpDirectory);
// The same with the directory from VW_TREE_DUMP (when set and valid UTF-8).
void tree(const scenery::Tree &tree, const scenery::SceneryData &scenery, scenery::Point offset, const TreeGround &ground,
          const TreeSettings &settings, std::span<const tree_light::Shade> shades, uint8_t level,
          std::vector<mesh::Vertex> &out);

// Search steps over one cell of the terrain build's crown grid: `cell` lists crown indices into
// `crowns`, where a tree without a crown has none. The near step yields the first crown that exists
// with its centre less than 24 m (in x and z) from (x, z).
std::optional<std::pair<uint32_t, tree_light::Shade>> nearCrown(std::span<const uint32_t> cell,
                                                                std::span<const std::optional<tree_light::Shade>> crowns,
                                                                float x, float z);
// The clear step: the first crown that exists, lies less than 24 m from (x, z) and whose centre is
// closer than `radius` to (spotX, spotZ) blocks the spot; none when the cell holds no such crown.
std::optional<uint32_t> crownBlocking(std::span<const uint32_t> cell, std::span<const std::optional<tree_light::Shade>> crowns,
                                      float x, float z, float spotX, float spotZ, float radius);

// The log line of a placed tree, without its line break.
std::string logLine(std::string_view species, float roadDistance, float height, float along, float side, Vec3 base);

} // namespace vw::terrain::vegetation_trees
