#pragma once
// The sun that reaches each vertex of a placed tree through its own crown, baked once per tree
// when the world is built: the sun's direction is fixed by the world's look and a tree never
// moves, so the vertex stage reads one value instead of tracing seven crown masses per vertex
// and per frame.
#include <array>
#include <cstdint>
#include <vector>

#include "core/base/Math.h"
#include "terrain/base/Vegetation.h"

namespace vw::tree_instances {

// Length of the ray o + t·d (t ≥ 0) inside the ellipsoid, in units of t.
float chord(Vec3 o, Vec3 d, Vec3 centre, Vec3 radii);

// The world direction `sun` in the frame of a tree with this turn (cosine and sine times the
// widening) and scale: across divided by the widening's square, then everything by the scale,
// so that t of a ray along it counts world metres.
Vec3 sunInModel(Vec3 sun, Vec4 turn, float scale);

// exp(−Σ density × chord) over the model's seven masses for the model-frame point and direction.
float crownThrough(const std::array<tree_asset::CrownMass, 7> &masses, Vec3 point, Vec3 direction);

struct CrownLight {
    // Per placed tree, the index of its first value less its model's first vertex in the shared
    // vertex list: the vertex stage adds the vertex index.
    std::vector<int32_t> first;
    // Every tree's values, one per vertex of its model, as 16-bit fractions two to a word.
    std::vector<uint32_t> packed;
    size_t count = 0;

    // The value at an index as the vertex stage reads it.
    float at(size_t index) const;

    // `baseVertex[m]` is model m's first vertex in the shared list; `sun` points toward the sun.
    // Trees arrive grouped by model, each with a valid model index.
    static CrownLight bake(const std::vector<tree_asset::PlacedTree> &trees, const std::vector<tree_asset::Model> &models,
                           const std::vector<uint32_t> &baseVertex, Vec3 sun);
};

} // namespace vw::tree_instances
