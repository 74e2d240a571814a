#pragma once
// The world's vegetation as the builders hand it to the renderer's leaf pass: the real-scenery
// leaf mesh, the maize cards, the placed instances of the tree models with the models
// themselves, the grass clumps, the distance scale of every tree and grass distance and the sun
// the trees are lit by.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Math.h"
#include "terrain/base/GrassClump.h"
#include "terrain/base/Mesh.h"

namespace vw {

namespace tree_asset {

// One placed tree: `at` the foot (x, y, z) and the scale from model units to metres (w);
// `turn` the cosine and sine of its turn times the crown's widening (x, y), the sun that reaches
// it (z) and the model index plus a tone variation in the fraction (w).
struct PlacedTree {
    Vec4 at;
    Vec4 turn;
    float roadDistance = 0;
};
static_assert(sizeof(PlacedTree) == 36);

// A crown mass: centre x, y, z, radii x, y, z and density, in model units.
using CrownMass = std::array<float, 7>;

struct Model {
    std::string name; // the species word
    float height = 0; // model units
    std::vector<mesh::Vertex> vertices;
    std::vector<uint16_t> indices;
    std::array<CrownMass, 7> masses {};
    float crownRadius = 1; // horizontal reach of the leaves, metres in model units
};

} // namespace tree_asset

// A mesh of world vertices with 32-bit indices.
struct LeafMesh {
    std::vector<mesh::Vertex> vertices;
    std::vector<uint32_t> indices;
};
using MaizeCardMesh = LeafMesh;

struct Vegetation {
    LeafMesh leaves;
    // Leaf cards drawn only while the ground's near chunks show (a CPU device's hedges).
    LeafMesh nearLeaves;
    MaizeCardMesh maize;
    bool maizeNearOnly = false;                // the cards drawn only nearer than the ground's detail switch
    std::vector<tree_asset::PlacedTree> trees; // grouped by model index
    std::vector<terrain::grass::GrassClump> grass;
    float distanceScale = 1;
    std::shared_ptr<const std::vector<tree_asset::Model>> models;
    Vec3 sun; // toward the sun of the world's look; the crowns' own shade is baked for it
};

} // namespace vw
