#include "terrain/base/MeshPrimitives.h"

#include <cmath>
#include <limits>

namespace vw::mesh {
namespace {

// floor() as a signed 32-bit lattice index, saturating at the ends and 0 for NaN.
int32_t lattice(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

float octave(uint32_t seed, float u, float v) {
    const float fu = std::floor(u), fv = std::floor(v);
    const int32_t ix = lattice(fu), iz = lattice(fv);
    const int32_t ix1 = int32_t(uint32_t(ix) + 1u), iz1 = int32_t(uint32_t(iz) + 1u);
    const float fx = u - fu, fz = v - fv;
    const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    const float a = hash01(seed, ix, iz), b = hash01(seed, ix1, iz);
    const float c = hash01(seed, ix, iz1), d = hash01(seed, ix1, iz1);
    const float top = a + sx * (b - a), bottom = c + sx * (d - c);
    return top + sz * (bottom - top);
}

} // namespace

float hash01(uint32_t seed, int32_t ix, int32_t iz) {
    const uint32_t k = (seed * 0xCB1AB31Fu) ^ (uint32_t(ix) * 0x8DA6B343u) ^ (uint32_t(iz) * 0xD8163841u);
    const uint32_t h = (k ^ (k >> 13)) * 0x5BD1E995u;
    const uint32_t r = (h & 0xFFFFFFu) ^ (h >> 15);
    return float(r) / 16777216.0f;
}

float valueNoise(uint32_t seed, float x, float z) { return octave(seed, x, z); }

float fbm(uint32_t octaves, uint32_t seed, float x, float z) {
    static constexpr float kFrequency[4] = {1.0f, 2.03f, 4.1208997f, 8.365426f};
    static constexpr float kWeight[4] = {1.0f, 0.5f, 0.25f, 0.125f};
    const uint32_t n = octaves == 2 ? 2 : octaves == 3 ? 3 : 4;
    float sum = 0, weights = 0;
    for (uint32_t k = 0; k < n; ++k) {
        sum += kWeight[k] * octave(seed + 1013u * k, x * kFrequency[k], z * kFrequency[k]);
        weights += kWeight[k];
    }
    return sum / weights;
}

Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = cross(b - a, c - a);
    const float inv = 1.0f / std::sqrt(dot(n, n));
    if (!(std::isfinite(inv) && inv > 0)) return {0, 0, 0};
    return n * inv;
}

} // namespace vw::mesh
