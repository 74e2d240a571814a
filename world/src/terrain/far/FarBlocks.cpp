/*
 * Turns the far field's building blocks into simple houses. `place` drops the blocks that don't
 * belong on the far land, finds the ground under the rest and sorts them into buckets by chunk;
 * `emit` then appends the walls and roof of one placed block. Both take the footprint from
 * `corners`, so the ground is measured at the very points where the walls stand.
 */
#include "terrain/far/FarBlocks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"
#include "terrain/far/Land.h"

namespace vw::terrain::far::blocks {
namespace {

using look::Key;

// One triangle turned to face away from `outside`.
void pushFacing(std::vector<mesh::Vertex> &out, Vec3 a, Vec3 b, Vec3 c, Vec3 outside, Vec3 color, Vec4 extra) {
    const Vec3 n = mesh::faceNormal(a, b, c);
    // Swapping two corners reverses the winding, so callers may pass them in either order.
    if (dot((a + b + c) / 3.0f - outside, n) < 0) std::swap(b, c);
    mesh::pushTriangle(out, a, b, c, color, extra);
}

} // namespace

// Goes round the footprint from (−a, −b) through (a, −b) and (a, b) to (−a, b). `emit` relies on
// this order: edge 1–2 is the end at +a, edge 3–0 the end at −a.
std::array<std::array<float, 2>, 4> corners(float x, float z, const farfield::Block &k) {
    const float s = std::sin(k.heading), c = std::cos(k.heading), a = k.halfLength, b = k.halfWidth;
    return {{{x + (-a * c + b * s), z + (-a * s - b * c)},
             {x + (a * c + b * s), z + (a * s - b * c)},
             {x + (a * c - b * s), z + (a * s + b * c)},
             {x + (-a * c - b * s), z + (-a * s + b * c)}}};
}

Buckets place(const Land &land, const farfield::FarField &field, uint64_t chunk) {
    // A chunk of 0 would divide by zero in the key below.
    chunk = std::max<uint64_t>(chunk, 1);
    Buckets buckets;
    for (const farfield::Block &k : field.data().blocks) {
        const float x = k.centre[0] + field.offset()[0], z = k.centre[1] + field.offset()[1];
        const float u = land.u(x), v = land.v(z);
        // The centre must lie within the land's cells; the negated test also drops NaN
        // coordinates.
        if (!(u >= 0 && u < float(land.cols - 1) && v >= 0 && v < float(land.rows - 1))) continue;
        const float f = Land::grid(land.cols, land.rows, land.fade, u, v);
        const float i = Land::grid(land.cols, land.rows, land.inside, u, v);
        // The half length is added to the 8 m margin because only the centre is tested: a block of
        // half length 12 must lie at least 20 m outside the corridor.
        if (f > 0.6f || i > -(k.halfLength + 8)) continue;
        // Half sides are multiplied, so this drops footprints under 40 m².
        if (k.halfLength * k.halfWidth < 10) continue;
        float base = 3.4028235e38f;
        // The lowest ground at the four corners, so that on a slope no corner hangs in the air.
        for (const auto &p : corners(x, z, k)) base = std::min(base, land.at(land.heights, p[0], p[1]));
        Placed placed {x, z, base - 0.3f, Land::grid(land.cols, land.rows, land.sun, u, v), f, k};
        // The key is the first cell of the chunk: with chunks of 16, u = 37.8 gives 32.
        const std::pair<uint64_t, uint64_t> key {uint64_t(u) / chunk * chunk, uint64_t(v) / chunk * chunk};
        buckets[key].push_back(placed);
    }
    return buckets;
}

void emit(const Placed &p, const look::Look &look, uint32_t seed, std::vector<mesh::Vertex> &out) {
    const farfield::Block &k = p.block;
    const float w = mesh::hash01(seed ^ 0xB10Cu, int32_t(p.x * 0.37f), int32_t(p.z * 0.37f));
    static constexpr Key kWalls[4] = {Key::house_wall, Key::house_wall_b, Key::house_wall_c, Key::house_wall_d};
    // The mask keeps the index in range even for a hash of 1.
    const Vec3 wall = look.color(kWalls[int(4 * w) & 3]).lin();
    // The same hash darkens the roof, from none at 0.7 to full at 0.9, so only blocks with the
    // last two wall colours can have a dark one.
    const float tc = std::clamp((w - 0.7f) / 0.19999999f, 0.0f, 1.0f), t = tc * tc * (3 - 2 * tc);
    const float j = 0.85f + 0.3f * mesh::hash01(seed, int32_t(p.x), 7);
    const Vec3 tile = look.color(Key::roof_tile).lin();
    const Vec3 roof = Vec3 {tile.x * (1 - t) + 0.08f * t, tile.y * (1 - t) + 0.08f * t, tile.z * (1 - t) + 0.08f * t} * j;

    // Adding 0.3 undoes the sinking in `place`: over ground at 100 m, a height of 6 puts the feet
    // at 99.7 and the eaves at 106.
    const float y0 = p.base, y1 = p.base + 0.3f + k.height, y2 = p.base + 0.3f + k.top;
    const auto f = corners(p.x, p.z, k);
    Vec3 foot[4], eave[4];
    for (int i = 0; i < 4; ++i) foot[i] = {f[i][0], y0, f[i][1]}, eave[i] = {f[i][0], y1, f[i][1]};
    const Vec3 centre {p.x, y0 + k.height / 2, p.z};
    const Vec4 wallExtra {0, 1 - p.sun, 0.15f, -3 - p.fade};
    for (int i = 0; i < 4; ++i) {
        const int n = (i + 1) % 4;
        mesh::pushQuad(out, foot[i], foot[n], eave[n], eave[i], centre, wall, wallExtra);
    }
    const Vec4 roofExtra {0, 1 - p.sun, 0, -3 - p.fade};
    // With the flag set the roof rises to a ridge at y2; otherwise it lies flat at the eaves and
    // `top` has no effect.
    if (k.flag) {
        // The ridge runs along the a axis; the gables close the ends at ±a.
        const float s = std::sin(k.heading), c = std::cos(k.heading), a = k.halfLength;
        const Vec3 r0 {p.x - a * c, y2, p.z - a * s}, r1 {p.x + a * c, y2, p.z + a * s};
        pushFacing(out, eave[1], eave[2], r1, centre, roof, roofExtra);
        pushFacing(out, eave[3], eave[0], r0, centre, roof, roofExtra);
        mesh::pushQuad(out, eave[0], eave[1], r1, r0, centre, roof, roofExtra);
        mesh::pushQuad(out, eave[2], eave[3], r0, r1, centre, roof, roofExtra);
    } else {
        mesh::pushQuad(out, eave[0], eave[1], eave[2], eave[3], centre, roof, roofExtra);
    }
}

} // namespace vw::terrain::far::blocks
