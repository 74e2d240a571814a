/*
 * Noise comes from Fbm, face normals from the cross product of two edges.
 */
#include "terrain/base/MeshPrimitives.h"

#include <cmath>

#include "terrain/base/Fbm.h"

namespace vw::mesh {

float valueNoise(uint32_t seed, float x, float z) {
    Fbm::Cell cell;
    return Fbm::octave(cell, seed, x, z);
}

float fbm(uint32_t octaves, uint32_t seed, float x, float z) { return Fbm(octaves, seed)(x, z); }

Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = cross(b - a, c - a);
    const float inv = 1.0f / std::sqrt(dot(n, n));
    // Equal corners make inv infinite, an overflowing product makes it 0 or NaN.
    if (!(std::isfinite(inv) && inv > 0)) return {0, 0, 0};
    return n * inv;
}

} // namespace vw::mesh
