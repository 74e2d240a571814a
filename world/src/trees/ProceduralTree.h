#pragma once
// One scenery tree as geometry: skipped where it may not stand, handed to the renderer as a
// placed copy of a ready-made model where one fits, or built from its crown plan as a skeleton of
// bark tubes with foliage at its detail level, lit by its own crown, its neighbours' crowns and
// the terrain's shadow. Runs on the terrain build's workers; each call keeps only its own state.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "course/Scenery.h"
#include "terrain/base/Mesh.h"
#include "trees/TreeIdentity.h"
#include "trees/TreeInputs.h"
#include "trees/TreeLight.h"
#include "trees/TreePlan.h"
#include "trees/TreeSkeleton.h"

namespace vw::terrain::vegetation_trees {

struct Placement {
    float wx = 0, wz = 0; // world position
    surface::Sample sample;
    float roadDistance = 0;
};

// The shared placement test: none off the ground, on slopes above 1.1, near the ground's edge
// (margin below 3) or within 5 m (bushes) or 5.6 m (other trees) of a road.
std::optional<Placement> placement(const scenery::Tree &tree, scenery::Point offset, const TreeGround &ground);

// The terrain's sun visibility at a tree whose foot is at y0: 1 in the open, 0 in a hill's shadow.
float sunVisibility(const heightfield::Heightfield &field, float wx, float wz, float y0, float height);

// The detail class of a level at road distance d; none for the simple trees of levels 4 and 5.
std::optional<tree_limbs::Detail> detailOf(uint8_t level, float roadDistance);

// The bark colour (linear) and bark code of a species, on a roundabout island or not, greyed at
// levels other than 0.
struct Bark {
    Vec3 colour;
    float code = 0;
};
Bark barkOf(tree_plan::Species species, bool island, uint8_t level);
// The same for the simple trees of levels 4 and 5 (always greyed).
Bark simpleBarkOf(tree_plan::Species species, bool island);
// Linear colour from 0xRRGGBB greyed as the distant trees are.
Vec3 greyed(Vec3 c);

// The leaf atlas codes a species draws from.
std::span<const uint32_t> leafKinds(tree_plan::Species species, bool island);

// The per-tree foliage tint of one draw u (Fir tinted after).
Vec3 tintOf(float u, tree_plan::Species species);

// Builds the tree into `out`, or appends a placed model tree to `tree_asset::placed()`.
void model(const scenery::Tree &tree, const scenery::SceneryData &scenery, scenery::Point offset, const TreeGround &ground,
           const TreeSettings &settings, std::span<const tree_light::Shade> neighbours, uint8_t level,
           std::vector<mesh::Vertex> &out);

} // namespace vw::terrain::vegetation_trees
