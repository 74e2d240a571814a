#pragma once
// The CPU side of the tree instance pass: every model's vertices and indices in one shared list,
// an impostor card per model whose species has a tile in the foliage atlas, the crown masses,
// and per placed tree its instance data, culling sphere and level-of-detail distance. Each frame
// `stage` picks the visible trees and cross-fades each between its model and its impostor.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Math.h"
#include "render/Indexed.h"
#include "terrain/base/Mesh.h"
#include "terrain/base/Vegetation.h"

namespace vw::tree_instances {

struct ModelDraw {
    uint32_t impostor = 0;
    uint32_t cardFirstIndex = 0, cardEndIndex = 0, cardBaseVertex = 0;
    uint64_t firstTree = 0, endTree = 0;
    uint32_t modelFirstIndex = 0, modelEndIndex = 0, modelBaseVertex = 0;
};

struct TreeMass {
    float c[4]; // centre, density
    float r[4]; // radii, 0
};
static_assert(sizeof(TreeMass) == 32);

// What the vertex stage reads per instance; fade.x 0 whole, t > 0 kept where the dither is
// below t, −t kept where it is at or above t.
struct InstanceRecord {
    Vec4 at, turn, fade;
};
static_assert(sizeof(InstanceRecord) == 48);

struct Sphere {
    Vec3 centre;
    float radius = 0;
};

// One indexed draw of the staged instances.
struct StagedDraw {
    uint32_t firstIndex = 0, indexCount = 0, baseVertex = 0, firstInstance = 0, instanceCount = 0;
};

struct Staged {
    std::vector<InstanceRecord> records;
    std::vector<StagedDraw> draws;
    void clear() {
        records.clear();
        draws.clear();
    }
};

// A species' impostor: its tile number and card height factor.
struct Species {
    std::string_view word;
    int tile;
    float heightFactor;
};
std::optional<Species> species(std::string_view word);
// The top-left atlas tile (in eighths of the atlas) of an impostor tile number.
std::pair<int, int> tileOrigin(int tile);
// The impostor card of a model of height h (model units) on the 2 × 2 tiles at (x0, y0).
std::array<mesh::Vertex, 4> impostorCard(float height, float heightFactor, int x0, int y0);

// The environment variable as a decimal number, or the default when absent or not a number.
float envOr(const char *name, float fallback);
// The same rule for a value already read.
float numberOr(const std::optional<std::string> &value, float fallback);

struct Distances {
    float lod = 40, lodRoad = 100, roadside = 20, fade = 0.12f;
    // VW_TREE_LOD (40 × s), VW_TREE_LOD_ROAD (100 × s), VW_TREE_ROADSIDE (20), VW_TREE_FADE
    // (0.12, at least 0.001).
    static Distances fromEnvironment(float distanceScale);
    float forTree(float roadDistance) const { return roadDistance < roadside ? std::max(lod, lodRoad) : lod; }
};

// The cross-fade weight e of a tree at distance d with level-of-detail distance L and fade
// width F: 0 the model alone, 1 the impostor alone.
float crossFade(float d, float L, float F);

class TreeInstances {
public:
    // None without trees or models, or with more models than the 256 masses hold (36). A tree
    // whose model index is not a model is an internal fault.
    static std::optional<TreeInstances> build(const std::vector<tree_asset::PlacedTree> &trees,
                                              const std::vector<tree_asset::Model> &models, const Distances &distances);

    // Clears `out` and fills it with this frame's instances and draws.
    void stage(const renderer::Planes &planes, Vec3 camera, Staged &out) const;

    std::vector<Vec4> at, turn;
    std::vector<Sphere> spheres;
    std::vector<float> lodDistances;
    std::vector<ModelDraw> draws;
    std::vector<mesh::Vertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<TreeMass> masses; // 256
    float fade = 0.12f;
};

} // namespace vw::tree_instances
