#pragma once
// The tree hooks of the terrain build for a course with scenery: each tree's crown and the tree
// itself come from the vegetation builders, read against the built grid, its road lines and the
// scenery's roundabout rings. Model trees the builder places go to the tile's placed list.
#include <cstdint>
#include <vector>

#include "course/Scenery.h"
#include "terrain/SceneryBuilders.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Heightfield.h"
#include "trees/TreeInputs.h"

namespace vw::terrain {

// What the tree builders read of a built grid (and its height field, when given).
vegetation_trees::TreeGround treeGround(const grid::Grid &grid, const heightfield::Heightfield *field,
                                        std::vector<scenery::Ring> rings);

// Fills `crownShade` and `tree` where they are empty. `seed` and `dense` are the build's.
void addTreeBuilders(SceneryBuilders &builders, const scenery::Scenery &scenery, uint32_t seed, bool dense);

} // namespace vw::terrain
