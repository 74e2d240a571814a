/*
 * Builds low-polygon trees as plain triangle lists and decides where they stand on a tile.
 * Planting visits one jittered candidate per two-by-two block of cells, rejects unsuitable ground,
 * compares a hash with a local density, marches a ray towards the sun for the shadow, and hands
 * the finished tree to the near or the distant mesh builder. Placement and looks come from hashes
 * of seed and cell, not from a running generator, so repeated calls with the same inputs give the
 * same trees in either form.
 */
#include "terrain/ProceduralTrees.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::woods {
namespace {

constexpr float kPi = 3.14159265f;

// A triangle wound so its face looks away from `inside`.
void outward(std::vector<mesh::Vertex> &list, Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Vec3 colour, Vec4 extra) {
    // Only the sign matters: swapping two corners reverses the winding. `inside` must lie behind
    // the face, so callers pass a point on the tree's axis.
    if (dot(mesh::faceNormal(a, b, c), (a + b + c) / 3 - inside) < 0) std::swap(a, b);
    mesh::pushTriangle(list, a, b, c, colour, extra);
}

} // namespace

void emit(const Tree &t, const look::Look &look, std::vector<mesh::Vertex> &V) {
    using look::Key;
    const float s = t.size, k = t.brightness, th = t.turn, x = t.x, z = t.z, y0 = t.y0;
    if (!t.broadleaf) {
        const Vec3 colour = look.color(Key::conifer).lin() * k;
        // Lowers the whole conifer by the slope times its base radius, so the downhill rim does
        // not hang in the air: size 1 on slope 0.5 sinks 1.55.
        const float R = 3.1f * s, T = 11 * s, yb = y0 - t.slope * R;
        const Vec3 apex {x, yb + 0.72f * T, z}, top {x, yb + T, z};
        for (int j = 0; j < 6; ++j) {
            const float a0 = th + float(j) * kPi / 3, a1 = th + float(j + 1) * kPi / 3;
            outward(V, {x + R * std::cos(a0), yb, z + R * std::sin(a0)}, {x + R * std::cos(a1), yb, z + R * std::sin(a1)}, apex,
                    {x, yb, z}, colour, {0, t.shadow, 0.25f, 1});
        }
        // The upper cone starts at 0.42 of the height, below the lower cone's tip at 0.72, so the
        // two overlap without a gap. Its half-radian turn keeps their corners from lining up.
        const float yu = yb + 0.42f * T, Ru = 0.7f * R;
        for (int j = 0; j < 6; ++j) {
            const float a0 = th + 0.5f + float(j) * kPi / 3, a1 = th + 0.5f + float(j + 1) * kPi / 3;
            outward(V, {x + Ru * std::cos(a0), yu, z + Ru * std::sin(a0)}, {x + Ru * std::cos(a1), yu, z + Ru * std::sin(a1)}, top,
                    {x, yu, z}, colour * 1.1f, {0, t.shadow, 0.1f, 1});
        }
        return;
    }
    const float shareA = look.num(Key::broadleaf_tint_a_share), shareB = look.num(Key::broadleaf_tint_b_share);
    // The shares are stacked: with 0.3 and 0.2, a pick of 0.4 takes tint b and 0.6 the plain
    // colour.
    const Key crownKey = t.crownPick < shareA ? Key::broadleaf_tint_a : t.crownPick < shareA + shareB ? Key::broadleaf_tint_b : Key::broadleaf;
    const Vec3 crown = look.color(crownKey).lin() * k, trunk = look.color(Key::trunk).lin() * k;
    const float tr = 0.35f * s;
    // Ends inside the crown, whose lowest point is 2.75 × size above the foot: at size 1 the trunk
    // reaches 3.6.
    const Vec3 trunkTop {x, y0 + 2.6f * s + 1.0f, z};
    for (int j = 0; j < 3; ++j) {
        const float a0 = th + float(j) * 2 * kPi / 3, a1 = th + float(j + 1) * 2 * kPi / 3;
        outward(V, {x + tr * std::cos(a0), y0, z + tr * std::sin(a0)}, {x + tr * std::cos(a1), y0, z + tr * std::sin(a1)}, trunkTop,
                {x, y0, z}, trunk, {0, t.shadow, 0.3f, 1});
    }
    const float Rc = 3 * s, yc = y0 + 2.6f * s + 0.75f * Rc;
    const Vec3 centre {x, yc, z}, top {x, yc + 0.95f * Rc, z}, bottom {x, yc - 0.7f * Rc, z};
    // U is the upper ring and L the lower one, turned by half a step so that L(j) sits between
    // U(j) and U(j + 1). The modulo makes corner 6 exactly corner 0, which closes the ring without
    // a crack.
    auto U = [&](int j) {
        const float a = th + float(j % 6) * kPi / 3;
        return Vec3 {x + Rc * std::cos(a), yc + 0.35f * Rc, z + Rc * std::sin(a)};
    };
    auto L = [&](int j) {
        const float a = th + kPi / 6 + float(j % 6) * kPi / 3;
        return Vec3 {x + Rc * std::cos(a), yc - 0.3f * Rc, z + Rc * std::sin(a)};
    };
    for (int j = 0; j < 6; ++j) {
        outward(V, U(j + 1), U(j), top, centre, crown * 1.08f, {0, t.shadow, 0, 1});
        outward(V, U(j), U(j + 1), L(j), centre, crown, {0, t.shadow, 0.1f, 1});
        outward(V, L(j), U(j + 1), L(j + 1), centre, crown, {0, t.shadow, 0.15f, 1});
        outward(V, L(j), L(j + 1), bottom, centre, crown * 0.88f, {0, t.shadow, 0.4f, 1});
    }
}

// Sizes, tints and heights repeat those in emit() and must change together with them, or trees
// would jump when the level of detail switches. The single cone rises to the full height, not to
// the lower cone's tip.
void emitDistant(const Tree &t, const look::Look &look, std::vector<mesh::Vertex> &V) {
    using look::Key;
    const float s = t.size, k = t.brightness, th = t.turn, x = t.x, z = t.z, y0 = t.y0;
    if (!t.broadleaf) {
        const Vec3 colour = look.color(Key::conifer).lin() * k;
        const float R = 3.1f * s, T = 11 * s, yb = y0 - t.slope * R;
        const Vec3 top {x, yb + T, z};
        for (int j = 0; j < 4; ++j) {
            const float a0 = th + float(j) * kPi / 2, a1 = th + float(j + 1) * kPi / 2;
            outward(V, {x + R * std::cos(a0), yb, z + R * std::sin(a0)}, {x + R * std::cos(a1), yb, z + R * std::sin(a1)}, top,
                    {x, yb, z}, colour, {0, t.shadow, 0.25f, 1});
        }
        return;
    }
    const float shareA = look.num(Key::broadleaf_tint_a_share), shareB = look.num(Key::broadleaf_tint_b_share);
    const Key crownKey = t.crownPick < shareA ? Key::broadleaf_tint_a : t.crownPick < shareA + shareB ? Key::broadleaf_tint_b : Key::broadleaf;
    const Vec3 crown = look.color(crownKey).lin() * k;
    const float Rc = 3 * s, yc = y0 + 2.6f * s + 0.75f * Rc;
    const Vec3 centre {x, yc, z}, top {x, yc + 0.95f * Rc, z}, bottom {x, yc - 0.7f * Rc, z};
    auto M = [&](int j) {
        const float a = th + float(j % 4) * kPi / 2;
        return Vec3 {x + Rc * std::cos(a), yc, z + Rc * std::sin(a)};
    };
    for (int j = 0; j < 4; ++j) {
        outward(V, M(j + 1), M(j), top, centre, crown * 1.08f, {0, t.shadow, 0, 1});
        outward(V, M(j), M(j + 1), bottom, centre, crown * 0.88f, {0, t.shadow, 0.4f, 1});
    }
}

void plant(const grid::Grid &g, const heightfield::Heightfield &field, const assembly::Inputs &in, uint64_t c0, uint64_t r0,
           std::vector<mesh::Vertex> &V, bool distant) {
    using look::Key;
    const look::Look &look = in.look;
    const float e = in.exaggeration, density0 = look.num(Key::tree_density), treeSize = look.num(Key::tree_size);
    const uint32_t seed = in.seed;
    const Vec3 sun = field.sunDirection;
    const float horizontal = std::hypot(sun.x, sun.z);
    // (ux, uz) is the unit step over the ground towards the sun, and `rise` the ray's climb per
    // metre of it.
    const float ux = sun.x / horizontal, uz = sun.z / horizontal, rise = sun.y / horizontal;
    const uint64_t rowEnd = std::min(r0 + 24, g.rows() - 1), columnEnd = std::min(c0 + 24, g.columns() - 1);
    for (uint64_t r = r0; r < rowEnd; r += 2)
        for (uint64_t c = c0; c < columnEnd; c += 2) {
            // Each key gives an independent number for this cell, so skipping one draw does not
            // shift the others.
            auto h = [&](uint32_t k) { return mesh::hash01(seed ^ k, int32_t(c), int32_t(r)); };
            const float x = g.origin[0] + 9.0f * (float(c) + 2 * h(0x7E1)), z = g.origin[1] + 9.0f * (float(r) + 2 * h(0x7E2));
            const surface::Sample s = surface::surfaceAt(g, x, z);
            if (!s.found || s.margin < 7 || s.routeDistance < 15) continue;
            bool nearCabin = false;
            for (const auto &cabin : in.cabins) {
                const float dx = cabin.position.x - x, dz = cabin.position.z - z;
                nearCabin = nearCabin || dx * dx + dz * dz < 121;
            }
            if (nearCabin || s.slope > 1.1f) continue;
            const float H = s.y - s.road;
            const float a = std::clamp((H - 3 * e) / (12 * e - 3 * e), 0.0f, 1.0f);
            const float b = std::clamp((s.routeDistance - 20) / 20, 0.0f, 1.0f);
            const float n = mesh::fbm(3, seed ^ 0x5EEDu, 0.0045f * x, 0.0045f * z) - 0.5f;
            // Runs downwards: 1 up to 44 × e above the road, 0.5 at 51 × e and 0 from 58 × e.
            const float t = std::clamp((H - 58 * e) / (44 * e - 58 * e), 0.0f, 1.0f);
            const float p = std::clamp(n / 0.10000002f, 0.0f, 1.0f);
            // The patches need height, altitude limit and noise together, as one zero factor
            // removes them. The small second term scatters lone trees by route distance alone: at
            // road height and 40 m out, density0 = 1 gives 0.035, and 40 gives 1.4, which accepts
            // each candidate.
            const float density = density0 * (0.85f * smoothstep01(a) * smoothstep01(t) * smoothstep01(p) + 0.035f * smoothstep01(b));
            if (!(h(0x7E3) < density)) continue;
            Tree tree;
            tree.x = x, tree.z = z;
            tree.size = (0.75f + 0.6f * h(0x7E4)) * treeSize;
            tree.y0 = s.y - 0.15f;
            tree.brightness = 0.9f + 0.2f * h(0x7E5);
            tree.turn = 2 * kPi * h(0x7E6);
            tree.slope = s.slope;
            float v = 1;
            bool dark = false;
            // Steps lengthen with distance, 14.4, 16.84, 19.5 and so on, which keeps a 1500 m
            // march short. Above the field's ceiling, nothing further can block the climbing ray.
            for (float d = 14.4f; d < 1500.0f; d = 1.1f * d + 1.0f) {
                const float Y = tree.y0 + 6.2f + rise * d;
                if (Y > field.ceiling) break;
                // Clearance is measured against 5% of the distance, which softens the shadow's
                // edge: 2.5 m clear at 100 m gives 0.5. The smallest value along the ray counts.
                v = std::min(v, (Y - field.sample(x + ux * d, z + uz * d)) / (0.05f * d));
                if (v <= 0) {
                    dark = true;
                    break;
                }
            }
            // 1 is full shadow and 0 full sun. The flag keeps a negative v out of the smoothstep.
            tree.shadow = 1 - (dark ? 0.0f : smoothstep01(std::min(v, 1.0f)));
            tree.broadleaf = H < 26 * e && h(0x7E7) < look.num(Key::broadleaf_share);
            tree.crownPick = h(0x7E8);
            // Nothing before this point depends on `distant`, so both levels of a tile hold the
            // same trees.
            if (distant) emitDistant(tree, look, V);
            else emit(tree, look, V);
        }
}

} // namespace vw::terrain::woods
