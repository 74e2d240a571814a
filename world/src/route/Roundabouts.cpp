/*
 * Reroutes the points that cross a ring along three joined pieces: a Hermite curve from the last
 * point outside onto the circle, an arc, and a Hermite curve to the first point outside again.
 * insert works in the x-z plane, then gives the new points heights and stations and splices them
 * into both vectors at the same indexes, so the two must have equal length on entry. Each ring
 * sees the points left by the previous one.
 */
#include "route/Roundabouts.h"

#include <cmath>

namespace vw::route::rings {
namespace {

struct V2 {
    float x = 0, z = 0;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.z + b.z}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.z - b.z}; }
V2 operator*(V2 a, float s) { return {a.x * s, a.z * s}; }
float len(V2 a) { return std::hypot(a.x, a.z); }

V2 flat(const Vec3 &p) { return {p.x, p.z}; }

// Coinciding points have no direction, so the x axis stands in and no infinity or NaN reaches the
// curves.
V2 unitOr(V2 a) {
    const float inv = 1.0f / len(a);
    if (!(inv > 0) || !std::isfinite(inv)) return {1, 0};
    return a * inv;
}

// The z term is negated here and in onCircle so that a growing angle runs counterclockwise from
// above; tangent is the unit derivative of onCircle, so it points the same way.
float angleOf(const Ring &r, V2 p) { return std::atan2(-(p.z - r.cz), p.x - r.cx); }
V2 onCircle(const Ring &r, float t) { return {r.cx + r.radius * std::cos(t), r.cz - r.radius * std::sin(t)}; }
V2 tangent(float t) { return {-std::sin(t), -std::cos(t)}; }

V2 hermite(V2 p0, V2 m0, V2 p1, V2 m1, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return p0 * (2 * t3 - 3 * t2 + 1) + m0 * (t3 - 2 * t2 + t) + p1 * (3 * t2 - 2 * t3) + m1 * (t3 - t2);
}

float ease(float u) { return u * u * (3 - 2 * u); }

// Steps for a length: at least 1, and never more than a sane number however large the ring.
int steps(double v) {
    // The negated comparison also catches NaN, which must not reach the cast to int.
    if (!(v < 100000)) return 100000;
    return std::max(1, int(std::ceil(v)));
}

} // namespace

bool inside(const Ring &ring, const Vec3 &p) { return std::hypot(p.x - ring.cx, p.z - ring.cz) < ring.radius + kCapture; }

void insert(std::vector<Vec3> &pts, std::vector<float> &st, const std::vector<Ring> &rings) {
    for (const Ring &ring : rings) {
        if (pts.size() < 5) continue;
        // Starting at 2 guarantees the two earlier points that give the entry direction.
        size_t i = 2;
        while (i + 2 < pts.size()) {
            if (!inside(ring, pts[i])) {
                ++i;
                continue;
            }
            const size_t s = i;
            size_t e = s;
            while (e + 1 < pts.size() && inside(ring, pts[e + 1])) ++e;
            if (e + 2 >= pts.size()) break; // the stretch runs into the route's end: ring abandoned
            const size_t b = e + 1;
            const V2 a2 = flat(pts[s - 2]), a1 = flat(pts[s - 1]), b1 = flat(pts[b]), b2 = flat(pts[b + 1]);
            const V2 uIn = unitOr(a1 - a2), uOut = unitOr(b2 - b1);
            const float tIn = angleOf(ring, a1) + 0.5f;
            // The path joins the circle half a radian past the entry bearing and leaves it half a
            // radian before the exit one. Whole turns are added until the arc is at least 0.3 rad:
            // for opposite bearings it is π − 1, about 2.14 rad.
            float tOut = angleOf(ring, b1) - 0.5f;
            while (tOut < tIn + 0.3f) tOut += 6.2831855f;

            std::vector<V2> path;
            auto curvePoint = [&](V2 p) {
                if (path.empty() || len(p - path.back()) > 0.05f) path.push_back(p);
            };
            const V2 p0 = onCircle(ring, tIn);
            const float c0 = len(a1 - p0);
            // The curve is taken as 1.3 times its chord and cut into steps of about 2 m, like the
            // arc below.
            const int k0 = steps(c0 * 1.3 * 0.5);
            for (int j = 0; j <= k0; ++j) curvePoint(hermite(a1, uIn * c0, p0, tangent(tIn) * c0, float(j) / float(k0)));
            const float delta = tOut - tIn;
            const int k = steps(double(ring.radius) * delta * 0.5);
            // Both ends of the arc are left out because the curves already supply them.
            for (int j = 1; j < k; ++j) path.push_back(onCircle(ring, tIn + float(j) * delta / float(k)));
            const V2 p1 = onCircle(ring, tOut);
            const float c1 = len(p1 - b1);
            const int k1 = steps(c1 * 1.3 * 0.5);
            for (int j = 0; j <= k1; ++j) curvePoint(hermite(p1, tangent(tOut) * c1, b1, uOut * c1, float(j) / float(k1)));
            // Drop A1 at the front and the point standing for B1 at the back.
            std::vector<V2> fresh(path.begin() + 1, path.end() - (path.size() > 1 ? 1 : 0));
            const size_t m = fresh.size();

            float total = 0;
            std::vector<float> sigma(m);
            V2 prev = a1;
            for (size_t q = 0; q < m; ++q) {
                total += len(fresh[q] - prev);
                sigma[q] = total;
                prev = fresh[q];
            }
            total += len(b1 - prev);
            total = std::max(total, 0.001f);
            const float yA = pts[s - 1].y, yB = pts[b].y;
            std::vector<Vec3> made(m);
            // Easing over the length travelled keeps the height profile level at both ends of the
            // stretch.
            for (size_t q = 0; q < m; ++q) made[q] = {fresh[q].x, yA + (yB - yA) * ease(sigma[q] / total), fresh[q].z};
            const float stA = st[s - 1], stB = st[b];
            std::vector<float> madeSt(m);
            // Dividing by m + 1 keeps stations strictly between the ends: three points between 100
            // and 108 get 102, 104 and 106.
            for (size_t q = 0; q < m; ++q) madeSt[q] = stA + (stB - stA) * float(q + 1) / float(m + 1);

            pts.erase(pts.begin() + long(s), pts.begin() + long(b));
            pts.insert(pts.begin() + long(s), made.begin(), made.end());
            st.erase(st.begin() + long(s), st.begin() + long(b));
            st.insert(st.begin() + long(s), madeSt.begin(), madeSt.end());
            // The exit point now sits at s + m; going on after it keeps the new points, which lie
            // within the capture radius, from being replaced again.
            i = s + m + 1;
        }
    }
}

} // namespace vw::route::rings
