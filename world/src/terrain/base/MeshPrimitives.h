#pragma once
// The shared operations every static mesh of the world is built with: the unit hash and value
// noise behind each random choice of the build, flat-shaded triangles and outward-facing quads.
#include <cstdint>

#include "core/base/Math.h"
#include "terrain/base/Mesh.h"

namespace vw::mesh {

// A value in [0, 1) with 24 significant bits of the lattice point (ix, iz) under `seed`.
inline float hash01(uint32_t seed, int32_t ix, int32_t iz) {
    const uint32_t k = (seed * 0xCB1AB31Fu) ^ (uint32_t(ix) * 0x8DA6B343u) ^ (uint32_t(iz) * 0xD8163841u);
    const uint32_t h = (k ^ (k >> 13)) * 0x5BD1E995u;
    const uint32_t r = (h & 0xFFFFFFu) ^ (h >> 15);
    return float(r) / 16777216.0f;
}
// Value noise of 2, 3 or 4 octaves (any other count takes all four), in [0, 1).
float fbm(uint32_t octaves, uint32_t seed, float x, float z);
// One octave of that noise: the lattice values of (x, z)'s unit cell mixed by smoothstep, in [0, 1).
float valueNoise(uint32_t seed, float x, float z);
// The unit normal of (a, b, c); zero for a degenerate, overflowing or NaN triangle.
Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c);

template <class List> void pushTriangle(List &list, Vec3 a, Vec3 b, Vec3 c, Vec3 color, Vec4 extra) {
    const Vec3 n = faceNormal(a, b, c);
    list.push_back(Vertex {a, n, color, extra});
    list.push_back(Vertex {b, n, color, extra});
    list.push_back(Vertex {c, n, color, extra});
}

// Two triangles over a, b, c, d that face away from `outside`, whatever the corners' winding:
// the first triangle's normal decides.
template <class List> void pushQuad(List &list, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outside, Vec3 color, Vec4 extra) {
    const Vec3 n = faceNormal(a, b, c);
    const Vec3 m = (a + c) * 0.5f;
    const float s = dot(m - outside, n);
    if (s < 0) {
        pushTriangle(list, a, d, c, color, extra);
        pushTriangle(list, a, c, b, color, extra);
    } else {
        pushTriangle(list, a, b, c, color, extra);
        pushTriangle(list, a, c, d, color, extra);
    }
}

} // namespace vw::mesh
