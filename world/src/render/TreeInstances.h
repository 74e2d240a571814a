#pragma once
// The CPU side of the tree instance pass: every model's vertices and indices in one shared list,
// an impostor card per model whose species has a tile in the foliage atlas, the crown masses,
// and per placed tree its instance data, culling sphere, level-of-detail distance and baked crown
// light. Each frame `stage` picks the visible trees and cross-fades each between its model and its
// impostor, within the device's reach and its budget of model triangles.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Math.h"
#include "core/base/WorldSwitches.h"
#include "render/CrownLight.h"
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

// What the vertex stage reads per instance: fade 0 whole, t > 0 kept where the dither is below t,
// −t kept where it is at or above t; `light` the tree's `CrownLight::first` (models only).
struct InstanceRecord {
    Vec4 at, turn;
    float fade = 0;
    int32_t light = 0;
    float unused[2] = {0, 0};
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

// A visible tree of this frame with its cross-fade weight (0 the model alone, 1 none of it).
struct SeenTree {
    uint32_t tree = 0;
    float weight = 0;
    float distance = 0;
};

struct Staged {
    std::vector<InstanceRecord> records;
    std::vector<StagedDraw> draws;
    uint64_t modelTriangles = 0; // of the staged model instances, fading ones included
    // Scratch of `stage`, kept for its capacity.
    std::vector<SeenTree> seen;
    std::vector<uint32_t> nearest;
    std::vector<uint8_t> demoted;
    void clear() {
        records.clear();
        draws.clear();
        modelTriangles = 0;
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

inline constexpr float kNoReach = std::numeric_limits<float>::infinity();

struct Distances {
    float lod = 40, lodRoad = 100, roadside = 20, fade = 0.12f;
    // Beyond the reach no tree shows its model: one with a card shows the card, one without
    // dissolves over the fade band around it. Infinite: models at any distance.
    float reach = kNoReach;
    // The most model triangles a frame stages, nearest trees first; the trees beyond it show
    // their cards or nothing. 0: no limit.
    uint64_t modelTriangles = 0;

    // A real GPU keeps the full models out to 40 × s, or 100 × s for trees nearer the road than
    // 20 m, without reach or budget. A CPU device (its rasteriser shares the host's cores, its
    // vertex stage runs on one) keeps them to 20 × s and 40 × s, none beyond a reach of 150 × s,
    // and stages at most 20 000 model triangles a frame. The fade band is 0.12 (at least 0.001).
    // Each of these the picture may choose (a reach or budget of 0 lifts it).
    static Distances chosen(float distanceScale, bool software, const WorldSwitches::Picture &picture);
    float forTree(float roadDistance) const { return roadDistance < roadside ? std::max(lod, lodRoad) : lod; }
};

// The cross-fade weight e of a tree at distance d with level-of-detail distance L and fade
// width F: 0 the model alone, 1 the impostor alone.
float crossFade(float d, float L, float F);

class TreeInstances {
public:
    // None without trees or models, or with more models than the 256 masses hold (36). A tree
    // whose model index is not a model is an internal fault. `sun` points toward the sun of the
    // world's look; the crowns' light is baked for it.
    static std::optional<TreeInstances> build(const std::vector<tree_asset::PlacedTree> &trees,
                                              const std::vector<tree_asset::Model> &models, const Distances &distances,
                                              Vec3 sun);

    // Clears `out` and fills it with this frame's instances and draws.
    void stage(const renderer::Planes &planes, Vec3 camera, Staged &out) const;

    std::vector<Vec4> at, turn;
    std::vector<Sphere> spheres;
    std::vector<float> lodDistances;
    std::vector<ModelDraw> draws;
    std::vector<mesh::Vertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<TreeMass> masses; // 256
    CrownLight light;
    float fade = 0.12f;
    float reach = kNoReach;
    uint64_t modelTriangles = 0;
};

} // namespace vw::tree_instances
