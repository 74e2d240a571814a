/*
 * Cuts the triangles that stand in the road's clear space out of a freshly appended object. trim()
 * first tries to dismiss the whole object by its bounding circle, then walks its triangles, paired
 * into quads where they share an edge. inConflict() tests a triangle by its circle and, if that
 * does not settle it, by sampled points.
 */
#include "terrain/base/Clearance.h"

#include <algorithm>
#include <cmath>

namespace vw::terrain::clearance {
namespace {

constexpr float kReach = 4.05f;

bool sharesAnEdge(const mesh::Vertex *a, const mesh::Vertex *b) {
    int same = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (b[i].position == a[j].position) {
                ++same;
                break;
            }
    return same >= 2;
}

bool inConflict(const mesh::Vertex *tri, const road_lines::RoadLines &lines) {
    const Vec3 a = tri[0].position, b = tri[1].position, c = tri[2].position;
    const float cx = (a.x + b.x + c.x) / 3, cz = (a.z + b.z + c.z) / 3;
    float rho = 0;
    for (const Vec3 &p : {a, b, c}) rho = std::max(rho, std::hypot(p.x - cx, p.z - cz));
    float nearest = 3.4028235e38f;
    if (const std::vector<uint32_t> *cell = lines.cellOf(cx, cz))
        for (uint32_t s : *cell) nearest = std::min(nearest, lines.near(s, cx, cz).distance);
    // A distance up to 24 m is compared as it is; a larger or absent one only dismisses triangles
    // whose own reach is under 24 m. With nearest = 10 and rho = 3, 10 > 7.05 ends the test here.
    if (nearest <= 24 ? nearest > rho + kReach : rho + kReach < 24) return false;
    const float edge = std::max({length(b - a), length(c - b), length(a - c)});
    const float steps = std::ceil(edge / 0.4f);
    // A longest edge of 3 m gives 8 steps and so 45 points, corners and edges included. A
    // non-finite length must not reach the int conversion and takes the cap instead.
    const int n = std::isfinite(steps) ? std::clamp(int(steps), 1, 96) : 96;
    for (int i = 0; i <= n; ++i)
        for (int k = 0; k <= n - i; ++k) {
            const Vec3 p = a + (b - a) * (float(i) / float(n)) + (c - a) * (float(k) / float(n));
            const std::vector<uint32_t> *cell = lines.cellOf(p.x, p.z);
            if (!cell) continue;
            for (uint32_t s : *cell) {
                const road_lines::RoadHit h = lines.near(s, p.x, p.z);
                if (!(h.distance < kReach)) continue;
                // Height above the road surface: over a line at height 0, a point at y = 6.1 gives
                // 5.85 and conflicts.
                const float u = p.y - (h.height + 0.25f);
                if (u > -0.05f && u < 6) return true;
            }
        }
    return false;
}

} // namespace

void trim(std::vector<mesh::Vertex> &v, size_t start, const road_lines::RoadLines &lines) {
    if (start >= v.size()) return;
    float x0 = 3.4028235e38f, z0 = 3.4028235e38f, x1 = -3.4028235e38f, z1 = -3.4028235e38f;
    for (size_t i = start; i < v.size(); ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        z0 = std::min(z0, v[i].position.z), z1 = std::max(z1, v[i].position.z);
    }
    const float r = 0.5f * std::hypot(x1 - x0, z1 - z0);
    const auto hit = lines.nearestOf(0.5f * (x0 + x1), 0.5f * (z0 + z1), true);
    if (hit ? hit->distance > r + kReach : r + kReach < 24) return;
    const size_t T = (v.size() - start) / 3;
    std::vector<bool> keep(T, true);
    bool removed = false;
    for (size_t t = 0; t < T;) {
        const size_t size = t + 1 < T && sharesAnEdge(&v[start + 3 * t], &v[start + 3 * (t + 1)]) ? 2 : 1;
        for (size_t k = t; k < t + size; ++k)
            if (inConflict(&v[start + 3 * k], lines)) {
                for (size_t q = t; q < t + size; ++q) keep[q] = false;
                removed = true;
                break;
            }
        t += size;
    }
    if (!removed) return;
    // Writing never overtakes reading, so no kept vertex is lost. Indices held beyond the first
    // removed triangle go stale.
    size_t out = start;
    for (size_t t = 0; t < T; ++t) {
        if (!keep[t]) continue;
        for (int i = 0; i < 3; ++i) v[out + i] = v[start + 3 * t + i];
        out += 3;
    }
    v.resize(out);
}

} // namespace vw::terrain::clearance
