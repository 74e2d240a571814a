#pragma once
// Which species a scenery tree is and its own random seed: a pure function of the tree, the
// scenery, the world seed and the dense flag, so the crown shade, the tree builder and the ground
// cover all see the same tree.
#include <cstdint>

#include "course/Scenery.h"
#include "trees/TreePlan.h"

namespace vw::terrain::vegetation_trees {

struct Identity {
    uint32_t seed = 0; // never 0
    tree_plan::Species species = tree_plan::Species::Linden;
    bool inForest = false; // the scenery's cover class under the tree is 8

    // The packed word: bits 0-31 the seed, 32-39 the species, bit 40 the forest flag.
    uint64_t packed() const { return uint64_t(seed) | uint64_t(uint8_t(species)) << 32 | uint64_t(inForest) << 40; }
};

// `offset` turns scenery coordinates into world coordinates; `dense` allows the regional mix.
Identity identity(const scenery::Tree &tree, const scenery::SceneryData &scenery, scenery::Point offset, uint32_t seed,
                  bool dense);

// The species rules alone, for a tree at raster class `cover` whose unit number is `j`.
tree_plan::Species speciesOf(const scenery::Tree &tree, uint8_t cover, float j, bool regional);

} // namespace vw::terrain::vegetation_trees
