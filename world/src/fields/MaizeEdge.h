#pragma once
// One single maize plant standing out of a field near a road: two crossed, vertical cards painted
// with one of four plant tiles (material 16), drawn by the leaf pass. The stand builder plants them
// at the field's edges, at row ends and as plant tops rising out of the field's top surface.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/Math.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::maize_edge {

// Ground height under a plan point and its shade (1 − sun visibility); both 0 off the ground.
struct GroundAt {
    float height = 0, shade = 0;
};

// The planting context of one field; `plant` only reads it.
struct Place {
    std::function<GroundAt(float x, float z)> ground;
    std::function<float(float x, float z)> height;             // the crop's height factor
    std::function<bool(float x, float z, float margin)> clear; // no road line within `margin` metres
    Vec3 tint;                                                 // card colour, linear
    uint32_t seed = 7;
};

// The plant's shape: `base` the texture height of the cards' lower edge in plant metres (−0.05 a
// whole plant, 0.05 m into the ground; 1.9 only its top), and, when `lifted`, that edge stands
// `lift` metres above the ground.
struct Shape {
    float base = -0.05f;
    bool lifted = false;
    float lift = 0;
};

// The per-plant hash of (x, z) under the world seed and a salt, in [0, 1): the lattice point is
// (trunc(20 x), trunc(20 z)), so plants 5 cm apart differ.
float plantHash(uint32_t seed, uint32_t salt, float x, float z);

// Appends the plant at plan point (x, z), its first card turned `angle` radians from +x towards
// +z, every vertex with `normal` (made unit; straight up when it has no length). Card segments
// that come within 4.4 m of a road are left out.
void plant(const Place &place, const Shape &shape, Vec3 normal, std::vector<mesh::Vertex> &out, float x, float z,
           float angle);

} // namespace vw::terrain::maize_edge
