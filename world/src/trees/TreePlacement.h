#pragma once
// Every scenery tree on its way into the world: its crown as a shade for the neighbouring trees,
// and the tree itself built through the procedural builder, logged and sampled into dump files
// when VW_TREE_DUMP names a directory.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

// The log line of a placed tree, without its line break.
std::string logLine(std::string_view species, float roadDistance, float height, float along, float side, Vec3 base);

} // namespace vw::terrain::vegetation_trees
