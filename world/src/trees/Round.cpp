/*
 * Builds posts, refines limb paths and computes bark relief, each from its arguments alone, with
 * no state kept between calls. Relief layers `wrappedNoise` at several scales over one cosine that
 * cuts the furrows; the noise blends hashed lattice values whose column index wraps. Whatever
 * depends on the angle must complete whole periods in one turn, or a seam shows along the tube.
 */
#include "trees/Round.h"

#include <cmath>

#include "trees/Xorshift.h"

namespace vw::terrain::round {
namespace {

constexpr float kTwoPi = 6.2831855f;

float smooth(float a, float b, float x) { return smoothstep01((x - a) / (b - a)); }

// Floors before converting, because truncation alone would put -0.5 in cell 0 instead of -1.
int32_t floorIndex(float v) { return truncCell(std::floor(v)); }

// The remainder takes the sign of the dividend: -1 % 4 is -1, which becomes 3. The 64-bit index
// lets callers pass i + 1 without overflow.
int32_t wrap(int64_t i, int64_t period) {
    int64_t r = i % period;
    if (r < 0) r += period;
    return int32_t(r);
}

} // namespace

// Negative indices are converted to unsigned, where the products wrap by definition, so every cell
// has a repeatable value.
float latticeValue(uint32_t seed, int32_t i, int32_t j) {
    return mixUnit((seed * 0xCB1AB31Fu) ^ (uint32_t(j) * 0xD8163841u) ^ (uint32_t(i) * 0x8DA6B343u));
}

float wrappedNoise(int32_t period, uint32_t seed, float x, float y) {
    const int64_t p = period < 1 ? 1 : period;
    const float fx = std::floor(x), fy = std::floor(y);
    const int32_t i = floorIndex(x), j = floorIndex(y);
    const float f = x - fx, g = y - fy;
    const float sx = f * f * (3 - 2 * f), sy = g * g * (3 - 2 * g);
    // Only x wraps; y runs along the tube and has no period.
    const int32_t i0 = wrap(i, p), i1 = wrap(int64_t(i) + 1, p);
    // Adding as unsigned avoids signed overflow at the largest index.
    const int32_t j1 = int32_t(uint32_t(j) + 1u);
    const float a = latticeValue(seed, i0, j), b = latticeValue(seed, i1, j);
    const float c = latticeValue(seed, i0, j1), d = latticeValue(seed, i1, j1);
    const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

std::pair<float, float> relief(uint64_t cells, uint32_t seed, float angle, float v, float radius, float collar) {
    const float g = smooth(0.015f, 0.06f, radius);
    if (g <= 0) return {1.0f, 1.0f};
    if (cells < 1) cells = 1;
    // Capped so that the doubled period for z2 still fits an `int32_t`: 2 * 0x3FFFFFFF =
    // 0x7FFFFFFE.
    const int32_t period = cells > 0x3FFFFFFFu ? 0x3FFFFFFF : int32_t(cells);
    const float n = float(cells);
    const float a = angle / kTwoPi * n;
    const float z1 = wrappedNoise(period, seed ^ 0x31u, a, 0.9f * v);
    // Frequency and period double together, so this finer layer also closes after one turn.
    const float z2 = wrappedNoise(2 * period, seed ^ 0x43u, 2 * a, 2.1f * v);
    const float z3 = wrappedNoise(period, seed ^ 0x57u, a, 0.4f * v);
    const float z4 = wrappedNoise(period, seed ^ 0x65u, a, 0.5f * v + 9);
    const uint32_t h0 = seed * 0xCB1AB31Fu;
    const float r1 = mixUnit(h0 ^ 0x653D3A84u), r2 = mixUnit(h0 ^ 0xF3D6EF41u), r3 = mixUnit(h0 ^ 0x406F900Eu);
    const float warp = (z1 - 0.5f) * 2.6f + (z2 - 0.5f) * 1.2f;
    const float twist = v * (0.15f + 0.2f * r1);
    const float c = std::cos(angle * n + 0.3f * n * twist + warp);
    const float q = 0.2f + 0.25f * z3;
    // 1 on a ridge and 0 at the bottom of a furrow; it drives both the radius and the shade. The
    // noisy threshold q varies the furrows' width.
    const float groove = smooth(q - 0.15f, q + 0.2f, 0.5f + 0.5f * c);
    const float depth = (1 + 1.5f * collar) * (0.04f + 0.04f * smooth(0.08f, 0.3f, radius)) * (0.6f + 0.8f * z4);
    const float band = (0.06f + 0.06f * r2) * std::cos(2 * angle + 6.3f * r3 + twist);
    const float fine = (wrappedNoise(4, seed, angle / kTwoPi * 4, 0.6f * v) - 0.5f) * 0.12f;
    return {1 + g * (band + fine - depth * (1 - groove)), 1 - g * (1 - groove)};
}

Path finer(const Path &path, float step) {
    Path out;
    if (path.empty()) return out;
    out.push_back(path[0]);
    for (size_t k = 1; k < path.size(); ++k) {
        const PathPoint p = path[k - 1], q = path[k];
        const float len = length(Vec3 {q.x - p.x, q.y - p.y, q.z - p.z});
        // A step that is not positive, or a segment beyond any sensible length, is cut no finer
        // than 4096 pieces so that a bad value can never ask for unbounded memory.
        float pieces = step > 0 ? std::ceil(len / step) : 1.0f;
        // Written as a negation so that NaN also ends up as one piece.
        if (!(pieces >= 1)) pieces = 1;
        if (pieces > 4096) pieces = 4096;
        const uint32_t n = uint32_t(pieces);
        for (uint32_t m = 1; m <= n; ++m) {
            const float t = float(m) / float(n);
            // At t = 1 this form returns q's position exactly, so given points survive without
            // rounding drift.
            out.push_back({p.x * (1 - t) + q.x * t, p.y * (1 - t) + q.y * t, p.z * (1 - t) + q.z * t, p.w + (q.w - p.w) * t});
        }
    }
    return out;
}

void cylinder(std::vector<mesh::Vertex> &out, Vec3 p0, Vec3 p1, uint64_t segments, Vec3 colour, Vec4 extra, float r0,
              float r1) {
    if (segments == 0) return;
    const Vec3 a = normalizeOr(p1 - p0, {0, 1, 0});
    // An axis close to vertical takes x as its reference, since its cross product with y would
    // nearly vanish.
    const Vec3 reference = std::fabs(a.y) < 0.9f ? Vec3 {0, 1, 0} : Vec3 {1, 0, 0};
    const Vec3 u = normalizeOr(cross(a, reference), {1, 0, 0});
    const Vec3 w = cross(a, u);
    // The floor on the length keeps coincident ends from dividing by zero.
    const float slope = (r0 - r1) / std::max(length(p1 - p0), 0.001f);
    const auto dir = [&](uint64_t k) {
        const float theta = float(k) / float(segments) * kTwoPi;
        return u * std::cos(theta) + w * std::sin(theta);
    };
    const auto vertex = [&](Vec3 centre, float r, Vec3 d) {
        // Tilting along the axis by the taper makes the normal lean towards the thinner end.
        return mesh::Vertex {centre + d * r, normalizeOr(d + a * slope, d), colour, extra};
    };
    for (uint64_t i = 0; i < segments; ++i) {
        const Vec3 di = dir(i), dn = dir(i + 1);
        const mesh::Vertex bi = vertex(p0, r0, di), bn = vertex(p0, r0, dn);
        const mesh::Vertex ti = vertex(p1, r1, di), tn = vertex(p1, r1, dn);
        out.push_back(bi);
        out.push_back(bn);
        out.push_back(tn);
        out.push_back(bi);
        out.push_back(tn);
        out.push_back(ti);
    }
}

} // namespace vw::terrain::round
