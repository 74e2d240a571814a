/*
 * Turns one road's polyline into ribbon triangles on the far land. The line is first resampled
 * into short pieces in world space; each piece is then tested against the land's corridor depth
 * and fade, cut where it crosses a limit, and written as two upward triangles. Vertices are
 * appended to the caller's list, and no state is kept between calls.
 */
#include "terrain/far/FarRoads.h"

#include <algorithm>
#include <cmath>

#include "terrain/far/Land.h"

namespace vw::terrain::far::roads {
namespace {

struct P {
    float x, z;
};

P mix(P a, P b, float t) { return {a.x * (1 - t) + b.x * t, a.z * (1 - t) + b.z * t}; }

// A zero vector stays zero instead of dividing by zero; ribbon corners built from it fall on the
// centre line.
P unit(float x, float z) {
    const float l = std::hypot(x, z);
    return l > 0 ? P {x / l, z / l} : P {0, 0};
}

} // namespace

void emit(const farfield::FarRoad &road, const Land &land, const farfield::FarField &field, const look::Look &look,
          std::vector<mesh::Vertex> &out, const Ground *ground) {
    if (road.points.size() < 2) return;
    // 1. Points at most 15 m apart (or the ground's piece, 1 to 100 m).
    std::vector<P> q;
    const float ox = field.offset()[0], oz = field.offset()[1];
    const float piece = ground && ground->piece >= 1 && ground->piece <= 100 ? ground->piece : 15.0f;
    // A road of more than a million pieces (15,000 km in 15 m ones) is damage, not land: it is left out rather
    // than sized from a few bytes.
    double pieces = 1;
    // Counts the way the loop below does, plus one for the end point: 100 m in 15 m pieces gives 7
    // + 1 = 8 points.
    for (size_t i = 0; i + 1 < road.points.size(); ++i)
        pieces += std::max(1.0, std::ceil(std::hypot(double(road.points[i + 1][0]) - road.points[i][0],
                                                     double(road.points[i + 1][1]) - road.points[i][1]) /
                                          double(piece)));
    if (!(pieces <= 1048576)) return;
    q.reserve(size_t(pieces));
    for (size_t i = 0; i + 1 < road.points.size(); ++i) {
        const P a {road.points[i][0] + ox, road.points[i][1] + oz}, b {road.points[i + 1][0] + ox, road.points[i + 1][1] + oz};
        const int n = int(std::max(std::ceil(std::hypot(b.x - a.x, b.z - a.z) / piece), 1.0f));
        // k stops short of n because b is the next segment's first point; the road's last point is
        // pushed after the loop.
        for (int k = 0; k < n; ++k) q.push_back(mix(a, b, float(k) / float(n)));
    }
    q.push_back({road.points.back()[0] + ox, road.points.back()[1] + oz});

    auto good = [&](P p) { return land.at(land.inside, p.x, p.z) < -0.5f && land.at(land.fade, p.x, p.z) < 0.97f; };
    const Vec3 color = look.color(look::Key::street).lin() * 0.9f;
    const float half = road.width * 0.5f;
    const size_t last = q.size() - 1;
    for (size_t k = 0; k < last; ++k) {
        P a = q[k], b = q[k + 1];
        const bool ga = good(a), gb = good(b);
        if (!ga && !gb) continue;
        if (ga != gb) {
            // The crossing, found from the good end: the bad end moves to the last good point.
            float lo = ga ? 0.0f : 1.0f, hi = ga ? 1.0f : 0.0f;
            // lo stays on a good point and hi on a bad one; 12 halvings leave them 1/4096 of the
            // piece apart, under 4 mm in 15 m.
            for (int i = 0; i < 12; ++i) {
                const float mid = (lo + hi) * 0.5f;
                (good(mix(q[k], q[k + 1], mid)) ? lo : hi) = mid;
            }
            (ga ? b : a) = mix(q[k], q[k + 1], lo);
        }
        // Drops the zero-length pieces that repeated road points make, and the slivers a cut can
        // leave.
        if (std::hypot(b.x - a.x, b.z - a.z) < 0.1f) continue;
        const P m = mix(a, b, 0.5f);
        if (ground && ground->keep && !ground->keep(m.x, m.z)) continue;
        // Directions come from the uncut points on either side. db here equals da of the next
        // piece, so neighbours share their corners and bends show no gaps.
        const P da = unit(q[std::min(k + 1, last)].x - q[k > 0 ? k - 1 : 0].x, q[std::min(k + 1, last)].z - q[k > 0 ? k - 1 : 0].z);
        const P db = unit(q[std::min(k + 2, last)].x - q[k].x, q[std::min(k + 2, last)].z - q[k].z);
        auto y = [&](P p) {
            // The lift grows from 0.21 m at depth -0.5 to 0.7 m at -15.5; at -8, t is 0.5 and the
            // lift 0.35 m.
            const float t = std::clamp((land.at(land.inside, p.x, p.z) + 0.5f) / (-15.0f), 0.0f, 1.0f);
            const float h = ground && ground->height ? ground->height(p.x, p.z) : land.at(land.heights, p.x, p.z);
            return h + 0.7f * std::max(t * t * (3 - 2 * t), 0.3f);
        };
        const float ya = y(a), yb = y(b);
        const Vec3 c0 {a.x - da.z * half, ya, a.z + da.x * half}, c1 {a.x + da.z * half, ya, a.z - da.x * half};
        const Vec3 c2 {b.x - db.z * half, yb, b.z + db.x * half}, c3 {b.x + db.z * half, yb, b.z - db.x * half};
        const Vec4 extra {0, 1 - land.at(land.sun, m.x, m.z), 0, -3 - land.at(land.fade, m.x, m.z)};
        auto tri = [&](Vec3 p0, Vec3 p1, Vec3 p2) {
            // Facing up: the ground-plane cross product's y is positive.
            if ((p1.z - p0.z) * (p2.x - p0.x) - (p1.x - p0.x) * (p2.z - p0.z) < 0) std::swap(p1, p2);
            for (const Vec3 &p : {p0, p1, p2}) out.push_back({p, {0, 1, 0}, color, extra});
        };
        tri(c0, c1, c3);
        tri(c0, c3, c2);
    }
}

} // namespace vw::terrain::far::roads
