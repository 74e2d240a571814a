/*
 * Turns one plan point into the vertices of a plant. Its size, tile and tone come from hashes of
 * the point under different salts, so the same place and seed repeat the same plant. Each card is
 * then cut into segments, which are tested against the roads and set on the ground at both ends.
 */
#include "fields/MaizeEdge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::maize_edge {
namespace {

// Toward zero, saturating at the ends of the 32-bit range and 0 for NaN.
int32_t truncated(float v) {
    // Casting NaN or a value outside the range of int32_t is undefined, so those cases return
    // before the cast.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

struct Flat {
    float x, z;
};

} // namespace

float plantHash(uint32_t seed, uint32_t salt, float x, float z) {
    return mesh::hash01(seed ^ salt, truncated(20 * x), truncated(20 * z));
}

void plant(const Place &place, const Shape &shape, Vec3 normal, std::vector<mesh::Vertex> &out, float x, float z,
           float angle) {
    const uint32_t seed = place.seed;
    auto H = [&](uint32_t salt) { return plantHash(seed, salt, x, z); };
    const float v = place.height(x, z) * (0.88f + 0.2f * H(0x3a51));
    const float G = shape.base * v;
    // Shifts both edges so that the lower one lands on the lift: with base 1.9, v = 1 and lift
    // 1.6, G is 1.9 and N is -0.3, and the card runs from 1.6 to 3.05 m above the ground.
    const float N = shape.lifted ? shape.lift - G : 0.0f;
    const float c0 = 2000.0f + std::min(std::floor(4 * H(0x3a52)), 3.0f);
    const Vec3 colour = place.tint * (0.95f + 0.15f * H(0x3a53));
    const float T = 3.35f * v;
    const float len = std::sqrt(dot(normal, normal));
    const Vec3 n = len > 0 && std::isfinite(len) ? normal * (1 / len) : Vec3 {0, 1, 0};
    for (float a : {angle, angle + 1.5707964f}) {
        const float s = std::sin(a), c = std::cos(a);
        const Flat P0 {x - 0.75f * v * c, z - 0.75f * v * s}, P1 {x + 0.75f * v * c, z + 0.75f * v * s};
        const float width = std::hypot(P1.x - P0.x, P1.z - P0.z);
        // At most a few segments: a card is 1.5 v wide and v stays near 1 for any look.
        const float count = std::max(std::ceil(width / 3), 1.0f);
        // v = 3 gives a 4.5 m card and two segments; an infinite or NaN count can't be cast and
        // becomes one.
        const uint32_t segments = std::isfinite(count) ? uint32_t(std::min(count, 64.0f)) : 1u;
        auto at = [&](float t) { return Flat {P0.x + (P1.x - P0.x) * t, P0.z + (P1.z - P0.z) * t}; };
        for (uint32_t i = 0; i < segments; ++i) {
            const float t0 = float(i) / float(segments), t1 = float(i + 1) / float(segments);
            const Flat A = at(t0), M = at((t0 + t1) / 2), B = at(t1);
            if (!place.clear(A.x, A.z, 4.4f) || !place.clear(M.x, M.z, 4.4f) || !place.clear(B.x, B.z, 4.4f)) continue;
            const GroundAt ga = place.ground(A.x, A.z), gb = place.ground(B.x, B.z);
            // Hashed by position, so the end that two segments share has the same colour in both.
            const Vec3 ca = colour * (0.85f + 0.3f * plantHash(seed, 0x3a59, A.x, A.z));
            const Vec3 cb = colour * (0.85f + 0.3f * plantHash(seed, 0x3a59, B.x, B.z));
            // 0.999 keeps the far end below the next whole number, which is another tile's code.
            const float codeA = c0 + 0.999f * t0, codeB = c0 + 0.999f * t1;
            const mesh::Vertex aLow {{A.x, ga.height + G + N, A.z}, n, ca, {16, ga.shade, codeA, shape.base}};
            const mesh::Vertex aHigh {{A.x, ga.height + T + N, A.z}, n, ca, {16, ga.shade, codeA, 3.35f}};
            const mesh::Vertex bLow {{B.x, gb.height + G + N, B.z}, n, cb, {16, gb.shade, codeB, shape.base}};
            const mesh::Vertex bHigh {{B.x, gb.height + T + N, B.z}, n, cb, {16, gb.shade, codeB, 3.35f}};
            for (const mesh::Vertex *p : {&aLow, &bLow, &bHigh, &aLow, &bHigh, &aHigh}) out.push_back(*p);
        }
    }
}

} // namespace vw::terrain::maize_edge
