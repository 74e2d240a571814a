#pragma once
// The last stage of a procedural tree: leaves over the crown masses and the crown core, the stem
// and needle tiers of a spruce or fir, and the simplified trees of the far detail levels 4 and 5.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "terrain/base/Mesh.h"
#include "trees/TreeLight.h"
#include "trees/TreePlan.h"
#include "trees/TreeSkeleton.h"

namespace vw::terrain::vegetation_trees {

// The values of one tree that its foliage reads.
struct TreeContext {
    float wx = 0, wz = 0, y0 = 0; // foot of the trunk
    float roadDistance = 0, height = 0, sunVisibility = 1;
    Vec3 sun {0, 1, 0};
    tree_plan::Species species = tree_plan::Species::Linden;
    const tree_plan::Plan *plan = nullptr;
    Vec3 tint {1, 1, 1};
    bool island = false;
    std::span<const uint32_t> leafKinds;
    std::optional<tree_limbs::Detail> detail; // none for levels 4 and 5
    uint8_t level = 0;
    int32_t qx = 0, qz = 0; // quarter-metre cell
    std::span<const tree_light::Shade> neighbours;
};

// The light of a broadleaf or pine from its own masses, with or without probes.
tree_light::Light crownLight(const TreeContext &t, bool probe);
// The light of a conifer: its crown as one shade.
tree_light::Light coniferLight(const TreeContext &t);

// The colour of crown mass i: the plain tint at level 0 (unless `vary`), else varied by its place.
Vec3 massColour(const TreeContext &t, uint32_t i, bool vary);

// Leaves of a broadleaf (levels 0 to 3 and 6 up), after its limb tubes.
void broadleafFoliage(std::vector<mesh::Vertex> &out, const TreeContext &t, const tree_light::Light &light);
// Stem and needles of a spruce or fir (levels 0 to 3 and 6 up).
void conifer(std::vector<mesh::Vertex> &out, const TreeContext &t);
// The simplified tree of levels 4 and 5.
void simpleTree(std::vector<mesh::Vertex> &out, const TreeContext &t);

} // namespace vw::terrain::vegetation_trees
