/*
 * Turns one straight house wall into plaster rectangles that leave its openings empty. The wall is
 * cut into vertical strips at the openings' edges, then a cursor climbs each strip from ground to
 * eave and emits the plaster below, between and above the holes. Everything is appended to the
 * caller's list, six vertices to a rectangle.
 */
#include "buildings/FacadeWall.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vw::terrain::facade_wall {
namespace {

// The IEEE total order of floats, so NaN cuts sort to a fixed place instead of breaking the sort.
bool totalLess(float a, float b) {
    auto key = [](float f) {
        const int32_t i = std::bit_cast<int32_t>(f);
        // Negative floats grow in bit value with magnitude, so flipping all but the sign bit
        // reverses them: −2 sorts below −1, and −0 just below +0.
        return i < 0 ? int32_t(uint32_t(i) ^ 0x7FFFFFFFu) : i;
    };
    return key(a) < key(b);
}

} // namespace

void solid(std::vector<mesh::Vertex> &out, float ax, float az, float bx, float bz, Vec3 n, const FacadeWall &wall,
           float low, float high) {
    if (high - low < 0.001f) return;
    const float span = std::max(wall.eave - wall.ground, 0.1f);
    auto occlusion = [&](float y) { return 0.4f - 0.32f * std::clamp((y - wall.ground) / span, 0.0f, 1.0f); };
    // The dot product of n with the normal that `corners` winds to; a negative sign picks
    // `turned`, so the triangles face along n whichever way A–B runs.
    const float w = -(bz - az) * n.x + (bx - ax) * n.z;
    const Vec3 al {ax, low, az}, bl {bx, low, bz}, bh {bx, high, bz}, ah {ax, high, az};
    const Vec3 corners[6] = {al, bl, bh, al, bh, ah};
    const Vec3 turned[6] = {al, ah, bh, al, bh, bl};
    const Vec3 *use = w >= 0 ? corners : turned;
    for (int i = 0; i < 6; ++i)
        out.push_back({use[i], n, wall.color, {6, wall.shade, occlusion(use[i].y), wall.eave}});
}

void openingWall(std::vector<mesh::Vertex> &out, const FacadeWall &wall, const std::vector<Opening> &openings,
                 scenery::Point a, scenery::Point b) {
    const float dx = b[0] - a[0], dz = b[1] - a[1];
    const float L = std::sqrt(dx * dx + dz * dz);
    // Written as a negation so that a NaN length is rejected too.
    if (!(L >= 0.001f)) return;
    const float ux = dx / L, uz = dz / L;
    const Vec3 n {wall.facing * uz, 0, -wall.facing * ux};
    std::vector<float> cuts {0, L};
    cuts.reserve(2 + 2 * openings.size());
    for (const Opening &o : openings) {
        cuts.push_back(std::clamp(o.start, 0.0f, L));
        cuts.push_back(std::clamp(o.end, 0.0f, L));
    }
    std::sort(cuts.begin(), cuts.end(), totalLess);
    std::vector<float> kept;
    for (float c : cuts)
        if (kept.empty() || std::fabs(c - kept.back()) >= 0.001f) kept.push_back(c);
    std::vector<const Opening *> covering;
    for (size_t i = 0; i + 1 < kept.size(); ++i) {
        const float c0 = kept[i], c1 = kept[i + 1], m = (c0 + c1) * 0.5f;
        const float ax = a[0] + ux * c0, az = a[1] + uz * c0, bx = a[0] + ux * c1, bz = a[1] + uz * c1;
        covering.clear();
        // Strips end at opening edges, so testing the midpoint decides for the whole strip.
        for (const Opening &o : openings)
            if (o.start < m && m < o.end) covering.push_back(&o);
        std::stable_sort(covering.begin(), covering.end(),
                         [](const Opening *p, const Opening *q) { return totalLess(p->bottom, q->bottom); });
        float cursor = wall.ground;
        for (const Opening *o : covering) {
            solid(out, ax, az, bx, bz, n, wall, cursor, std::min(o->bottom, wall.eave));
            // An opening that ends below an earlier one must not pull the cursor down, or plaster
            // would cover the earlier hole.
            cursor = std::max(cursor, o->top);
        }
        solid(out, ax, az, bx, bz, n, wall, cursor, wall.eave);
    }
}

} // namespace vw::terrain::facade_wall
