#include "terrain/base/MeshPrimitives.h"

#include <cmath>

#include "terrain/base/Fbm.h"

namespace vw::mesh {
float hash01(uint32_t seed, int32_t ix, int32_t iz) {
    const uint32_t k = (seed * 0xCB1AB31Fu) ^ (uint32_t(ix) * 0x8DA6B343u) ^ (uint32_t(iz) * 0xD8163841u);
    const uint32_t h = (k ^ (k >> 13)) * 0x5BD1E995u;
    const uint32_t r = (h & 0xFFFFFFu) ^ (h >> 15);
    return float(r) / 16777216.0f;
}

float valueNoise(uint32_t seed, float x, float z) {
    Fbm::Cell cell;
    return Fbm::octave(cell, seed, x, z);
}

float fbm(uint32_t octaves, uint32_t seed, float x, float z) { return Fbm(octaves, seed)(x, z); }

Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = cross(b - a, c - a);
    const float inv = 1.0f / std::sqrt(dot(n, n));
    if (!(std::isfinite(inv) && inv > 0)) return {0, 0, 0};
    return n * inv;
}

} // namespace vw::mesh
