#pragma once
// Foliage as twig cards: small quads cut from the 8 × 8 leaf atlas, each corner lit by a baked
// light. Three patterns: a cloud of cards over one leaf mass, a shell of cards through the core of
// a crown, and the drooping branch tiers of a conifer. Deterministic in their inputs.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/base/Math.h"
#include "terrain/base/Mesh.h"
#include "trees/TreeLight.h"

namespace vw::terrain::twigs {

struct TwigContext {
    std::span<const uint32_t> palette; // leaf atlas codes; never empty
    const tree_light::Light *light = nullptr;
    int32_t seedX = 0, seedZ = 0; // per-plant seed pair (a tree's quarter-metre cell)
    Vec3 tint {1, 1, 1};
    Vec3 centre; // the whole plant's centre
};

// Atlas tile of a code: column, row and size in tiles.
struct Tile {
    uint32_t u = 0, v = 0, n = 1;
};
Tile tileOf(uint32_t code);

// Number of cards of a mass of these radii at `density` cards per square metre: 3 to 90.
uint32_t cardCount(Vec3 radii, float density);

// The cards of own mass `mass` of the context's light.
void mass(std::vector<mesh::Vertex> &out, const TwigContext &context, uint32_t mass, float cardSize, float density);
// `count` cards on the upper shell of the ellipsoid `radii` about the context's centre.
void core(std::vector<mesh::Vertex> &out, const TwigContext &context, Vec3 radii, uint32_t count, float cardSize);
// The needle tiers of a conifer standing at `base`, lit inside own mass 0 of `light`.
void spruce(std::vector<mesh::Vertex> &out, Vec3 base, Vec3 tint, const tree_light::Light &light, int32_t seedA,
            int32_t seedB, float height, float radius, float density, float baseFraction, float widthScale);

} // namespace vw::terrain::twigs
