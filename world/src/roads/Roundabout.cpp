/*
 * Builds the triangles of a roundabout: the ring carriageway, its outer verge, the planted island
 * and the rounded corners where the route's edges meet the ring. emit first samples the route's
 * height at 72 steps round the ring; carriageway and island both read that table, which ties their
 * levels together. It ends by calling fillets, which looks for places where a route edge crosses
 * the ring's outer edge, fits an arc of 4 m radius there and returns the plan outline of the
 * corners it fills. Triangles are appended to the caller's vector.
 */
#include "roads/Roundabout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "roads/StreetMouths.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::roads::roundabout {
namespace {

using terrain::road_lines::unitOr;

constexpr float kPi = 3.14159265f;

Vec3 at(Plan p, float y) { return {p.x, y, p.z}; }

terrain::surface::Sample surfaceAt(const Ground &g, Plan p) { return terrain::surface::surfaceAt(g.grid, p.x, p.z); }

// Light turned into shadow: 0 is fully lit, which is also the answer where no ground is found.
float bakedAt(const Ground &g, Plan p) {
    const terrain::surface::Sample s = surfaceAt(g, p);
    return s.found ? 1 - s.light : 0.0f;
}

// The pavement height of a fillet point: the higher of the nearest road line and the nearest
// route line, 0.25 up, never under the ground's 0.06.
float pavement(const std::vector<Vec3> &route, const Ground &g, Plan p) {
    // front() needs a non-empty route, which the early return in fillets ensures. With the nearest
    // line at 10.0, the route line at 10.2 and the ground at 10.5, the result is the ground's
    // 10.56, not 10.45.
    const auto any = g.lines.nearestOf(p.x, p.z, true);
    float line = any ? any->height : route.front().y;
    if (const auto r = g.lines.nearestOf(p.x, p.z, false)) line = std::max(line, r->height);
    float h = line + 0.25f;
    const terrain::surface::Sample s = surfaceAt(g, p);
    if (s.found) h = std::max(h, s.y + 0.06f);
    return h;
}

} // namespace

std::vector<std::vector<Plan>> fillets(const std::vector<Vec3> &route, const route::Ring &ring, const Ground &g,
                                       Vec3 verge, Vec3 curb, std::vector<mesh::Vertex> &out) {
    std::vector<std::vector<Plan>> outlines;
    const size_t n = route.size();
    if (n == 0) return outlines;
    const Plan C {ring.cx, ring.cz};
    const float R = ring.radius + 3.8f;
    // Indices wrap in both directions, so the route is treated as a closed loop and its last point
    // joins the first.
    auto p = [&](long j) {
        const Vec3 &v = route[size_t(((j % long(n)) + long(n)) % long(n))];
        return Plan {v.x, v.z};
    };
    for (const float side : {-1.0f, 1.0f}) {
        auto edge = [&](long j) {
            const Plan d = unitOr(p(j + 1) - p(j - 1), {1, 0});
            return p(j) + Plan {-d.z, d.x} * (side * 3.8f);
        };
        for (long i = 0; i < long(n); ++i) {
            const Plan A = edge(i), B = edge(i + 1);
            const float a = length(A - C), b = length(B - C);
            // Only a segment with one end on each side of the ring's outer edge goes on. This also
            // keeps b - a from being zero in the interpolation of H.
            if ((a < R) == (b < R)) continue;
            const Plan H = A + (B - A) * ((R - a) / (b - a));
            const Plan u = unitOr(B - A, {1, 0});
            // o points along the edge away from the ring, whichever way the route runs. A crossing
            // more than about 72 degrees off the radial (cosine under 0.3) gets no corner.
            const Plan o = b >= a ? u : -u;
            const Plan radial = unitOr(H - C, {1, 0});
            if (dot(o, radial) < 0.3f) continue;
            bool clear = true;
            // The next twelve edge points outward must stay beyond the ring, with 0.5 m of slack,
            // so an edge that soon curls back is passed over.
            for (long k = 1; k <= 12 && clear; ++k)
                clear = length(edge(b > a ? i + 1 + k : i - k) - C) >= R - 0.5f;
            if (!clear) continue;
            Plan away {-o.z, o.x};
            // Turned to point from the route's centre towards this edge, so that -away leads onto
            // the road.
            if (!(dot(away, H - p(i)) > 0)) away = -away;
            const Plan F = H + away * 4;
            const float beta = dot(o, F - C), disc = beta * beta - dot(F - C, F - C) + (R + 4) * (R + 4);
            if (disc < 0) continue;
            const float k = -beta + std::sqrt(disc);
            if (!(k >= 0 && k < 12)) continue;
            const Plan G = F + o * k, T = G - away * 4, Tr = C + unitOr(G - C, away) * R;
            const float t0 = std::atan2(T.z - G.z, T.x - G.x), t1 = std::atan2(Tr.z - G.z, Tr.x - G.x);
            float sweep = t1 - t0;
            // Keeps the arc on the shorter way round; without this, angles on either side of pi
            // would give nearly a full circle.
            if (sweep > kPi) sweep -= 2 * kPi;
            if (sweep < -kPi) sweep += 2 * kPi;
            std::array<Plan, 11> Ak, Bk;
            for (int j = 0; j <= 10; ++j) {
                const float th = t0 + sweep * float(j) / 10;
                Ak[j] = G + Plan {std::cos(th), std::sin(th)} * 4;
            }
            Plan T2 = T;
            // T assumes a straight edge, but the route may bend. Where a route line runs 1.8 to
            // 5.8 m away, the end moves to exactly 3.8 m from it.
            if (const auto hit = g.lines.nearestOf(T.x, T.z, false); hit && std::fabs(hit->distance - 3.8f) < 2)
                T2 = hit->point + unitOr(T - hit->point, away) * 3.8f;
            const Plan D = T2 - Ak[0];
            // The shift fades with the square of the step: whole at j = 0, a quarter at j = 5,
            // nothing at j = 10, so the arc still ends on the ring.
            for (int j = 0; j <= 10; ++j) Ak[j] = Ak[j] + D * (float((10 - j) * (10 - j)) / 100);
            const float baked = bakedAt(g, H);
            // 0.532 m is 0.14 of the 3.8 m half width, which matches u going from 0.86 to 1.0
            // across this border strip.
            for (int j = 0; j <= 10; ++j) Bk[j] = Ak[j] + unitOr(Ak[j] - G, -away) * 0.532f;
            // These three points sit 0.6 m inside the road and the ring, so the corner overlaps
            // both instead of meeting them along a bare seam.
            const Plan Q = H - away * 0.6f - o * 0.6f, R1 = T2 - away * 0.6f, R2 = Tr - unitOr(Tr - C, away) * 0.6f;
            auto road = [&](Plan q, float uu) {
                return mesh::Vertex {at(q, pavement(route, g, q) + 0.03f), {0, 1, 0}, {baked, 0, 0}, {2, uu, 500 + dot(q - H, o), 0}};
            };
            auto tri = [&](Plan x, float ux, Plan y, float uy, Plan z, float uz) {
                out.push_back(road(x, ux));
                out.push_back(road(y, uy));
                out.push_back(road(z, uz));
            };
            for (int j = 0; j < 10; ++j) tri(Q, 0.5f, Bk[j], 0.5f, Bk[j + 1], 0.5f);
            tri(Q, 0.5f, R1, 0.5f, Bk[0], 0.5f);
            tri(Q, 0.5f, Bk[10], 0.5f, R2, 0.5f);
            for (int j = 0; j < 10; ++j) {
                tri(Bk[j], 0.86f, Bk[j + 1], 0.86f, Ak[j + 1], 1.0f);
                tri(Bk[j], 0.86f, Ak[j + 1], 1.0f, Ak[j], 1.0f);
            }
            struct Edge {
                Vec3 top, bottom, outer;
            };
            auto edgeAt = [&](Plan q) {
                const Plan w = unitOr(G - q, {1, 0});
                const float yt = pavement(route, g, q) + 0.03f, yb = yt - 0.12f;
                const terrain::surface::Sample s1 = surfaceAt(g, q + w * 0.3f);
                const float gg = s1.found ? s1.y : yt - 0.4f;
                // The bank runs 1.6 m out for each metre of drop: with the ground 0.5 m below the
                // curb's foot it is 0.94 m wide. With no drop it keeps 0.14 m.
                const float width = 1.6f * std::max(yb - gg, 0.0f) + 0.1f + 0.04f;
                const Plan O = q + w * width;
                const terrain::surface::Sample s2 = surfaceAt(g, O);
                // The outer end is sunk 4 cm under the ground and never rises above the curb's
                // foot, even where the land does.
                return Edge {at(q, yt), at(q + w * 0.04f, yb), at(O, std::min(s2.found ? s2.y : gg, yb) - 0.04f)};
            };
            for (int j = 0; j < 10; ++j) {
                const Edge e0 = edgeAt(Ak[j]), e1 = edgeAt(Ak[j + 1]);
                street_mouths::quad(e0.top, e1.top, e1.bottom, e0.bottom, curb, out, baked, 0.2f);
                street_mouths::quad(e0.bottom, e1.bottom, e1.outer, e0.outer, verge, out, baked, 0.15f);
            }
            // After the shift Ak[0] equals T2 and Ak[10] equals Tr up to rounding, so the outline
            // has a near-duplicate point at each end of the arc.
            std::vector<Plan> outline {Q, T2};
            outline.insert(outline.end(), Ak.begin(), Ak.end());
            outline.push_back(Tr);
            outlines.push_back(std::move(outline));
        }
    }
    return outlines;
}

void emit(const route::Ring &ring, const std::vector<Vec3> &route, const Ground &g, const Colours &colours,
          std::vector<mesh::Vertex> &out) {
    const Plan C {ring.cx, ring.cz};
    const float r = ring.radius;
    auto P = [&](float th, float rho) { return C + Plan {std::cos(th), -std::sin(th)} * rho; };
    // The route's height about a point, from the route points within 30 m.
    auto routeHeight = [&](Plan v, float fallback) {
        double sum = 0, weights = 0;
        for (const Vec3 &q : route) {
            const float dx = q.x - v.x, dz = q.z - v.z, d2 = dx * dx + dz * dz;
            if (!(d2 < 900)) continue;
            // The 4 keeps the weight finite on top of a route point and lets near points dominate:
            // 1/16 at no distance, 1/10816 at 10 m.
            const float w = 1.0f / ((d2 + 4) * (d2 + 4));
            sum += double(w) * q.y;
            weights += w;
        }
        if (weights > 0) return float(sum / weights) + 0.25f;
        return fallback;
    };
    auto groundOr = [&](Plan q, float fallback) {
        const terrain::surface::Sample s = surfaceAt(g, q);
        return s.found ? s.y : fallback;
    };
    // The route's height at the 72 (+1) ring angles, once: every corner of the ring lies on one.
    std::array<float, 73> routeAt;
    for (int k = 0; k <= 72; ++k) {
        const Plan v = P(2 * kPi * float(k) / 72, r);
        routeAt[size_t(k)] = routeHeight(v, groundOr(v, 0));
    }
    auto h = [&](int k, float rho, float lift) {
        const float th = 2 * kPi * float(k) / 72;
        const Plan q = P(th, rho);
        float l = -std::numeric_limits<float>::infinity();
        if (const auto hit = g.lines.nearestOf(q.x, q.z, false); hit && hit->distance < 5.3f) l = hit->height + 0.25f;
        // k must be 0 to 72. A route line within 5.3 m can raise the ring above the table's
        // height; without one, l is minus infinity and the table decides. The ground is a lower
        // bound, applied before the lift.
        float v = std::max(l, routeAt[size_t(k)]) + 0.015f;
        const terrain::surface::Sample s = surfaceAt(g, q);
        if (s.found) v = std::max(v, s.y + 0.05f);
        return v + lift;
    };
    // The carriageway runs from b to b + W = r + 3.8, the same outer edge that fillets uses. The
    // overlay ends at b + W2.
    const float b = r - 3.42f, W = 7.22f, W2 = 6.308f, threshold = b + W * 5 / 6 - 0.001f, overlay = r + 2.888f;
    auto ringQuad = [&](float uIn, float uOut, float oa, float ob, int k, float r1, float r2, float lift) {
        // Only radii from the start of the sixth strip outward take the offset, so the outer strip
        // moves whole and the fifth stretches to meet it. The 0.001 slack in threshold keeps
        // rounding from splitting that shared radius.
        auto radius = [&](float base, float off) { return base >= threshold ? base + off : base; };
        const float ta = 2 * kPi * float(k) / 72;
        auto v = [&](int kk, float rho, float u) {
            const float th = 2 * kPi * float(kk) / 72;
            const Plan q = P(th, rho);
            const float s = 3.5f + std::min(std::fabs(th - ta) * rho, 5.0f);
            return mesh::Vertex {at(q, h(kk, rho, lift)), {-std::sin(th), 0, -std::cos(th)}, {bakedAt(g, q), 0, 0}, {2, u, s, 0}};
        };
        const mesh::Vertex P1 = v(k, radius(r1, oa), uIn), P2 = v(k, radius(r2, oa), uOut), P3 = v(k + 1, radius(r2, ob), uOut),
                           P4 = v(k + 1, radius(r1, ob), uIn);
        out.insert(out.end(), {P1, P2, P3, P1, P3, P4});
    };
    auto routeWithin = [&](Plan q, float d) {
        const auto hit = g.lines.nearestOf(q.x, q.z, false);
        return hit && hit->distance < d;
    };
    auto measure = [&](float th, float *w) {
        const Plan E = P(th, r + 3.8f), radial {std::cos(th), -std::sin(th)};
        *w = 0;
        const auto hit = g.lines.nearestOf(E.x, E.z, false);
        // The route must pass close to the ring's outer edge and on its inner side for the edge to
        // be adjusted.
        if (!hit || !(hit->distance < 4.8f) || !(dot(radial, E - hit->point) > 0)) return false;
        const float c = dot(radial, hit->dir);
        // Finds how far the route's own edge overhangs the ring's. A route along the ring 3.0 m
        // from E gives 0.8, and one at 3.8 m gives 0; a farther one gives a negative offset that
        // draws the edge in. The floor of 0.1 prevents division by zero when the route runs
        // straight out.
        const float w0 = (3.116f - hit->distance) / std::sqrt(std::max(1 - c * c, 0.1f)) + 0.684f;
        if (std::fabs(c) < 0.75f && w0 < 1.6f) {
            *w = w0;
            return true;
        }
        return false;
    };
    for (int k = 0; k < 72; ++k) {
        const float ta = 2 * kPi * float(k) / 72, tb = 2 * kPi * float(k + 1) / 72, tm = (ta + tb) / 2;
        float wa = 0, wb = 0;
        const bool openA = measure(ta, &wa), openB = measure(tb, &wb);
        float oa = 0, ob = 0;
        bool mouth = false;
        // Offsets apply only when both ends of the step have one. Otherwise the step is tested for
        // the route passing out through it.
        if (openA && openB)
            oa = wa, ob = wb;
        else
            mouth = routeWithin(P(tm, r + 4.2f), 3.7f);
        for (int j = 0; j < 6; ++j) {
            const float r1 = b + W * float(j) / 6, r2 = b + W * float(j + 1) / 6;
            float u1 = (r1 - b) * 1.9f / W - 0.9f, u2 = (r2 - b) * 1.9f / W - 0.9f;
            // Across u normally runs from -0.9 at the island to 1.0 at the outer edge. At a mouth
            // it stops at 0.5, so the plain edge's values do not cross the opening.
            if (mouth) u1 = std::min(u1, 0.5f), u2 = std::min(u2, 0.5f);
            ringQuad(u1, u2, oa, ob, k, r1, r2, 0);
            // A second layer lies 2 cm above the first, clipped at overlay, with u reaching 0.5
            // there.
            if (r1 < overlay) {
                const float r3 = std::min(r2, overlay);
                ringQuad((r1 - b) * 1.4f / W2 - 0.9f, (r3 - b) * 1.4f / W2 - 0.9f, oa, ob, k, r1, r3, 0.02f);
            }
        }
        // No verge where the route passes, or it would lie across the road.
        if (mouth || routeWithin(P(tm, r + 4.6f), 4.1f)) continue;
        const Vec3 n = normalizeOr(Vec3 {std::cos(ta), 1.5f, -std::sin(ta)}, {0, 1, 0});
        auto apron = [&](int kk, float off, Vec3 *E, Vec3 *O) {
            const float th = 2 * kPi * float(kk) / 72;
            const Plan e = P(th, r + 3.8f + off), o = P(th, r + 3.8f + off + 1.2f);
            const terrain::surface::Sample s = surfaceAt(g, o);
            *E = at(e, h(kk, r + 3.8f + off, 0));
            // On the ground the verge falls away from the carriageway's plain edge even where the
            // land rises beyond it; off the ground it hangs below the carriageway out there.
            *O = at(o, s.found ? std::min(s.y, h(kk, r + 3.8f, 0)) - 0.25f : h(kk, r + 3.8f + off + 1.2f, 0) - 0.4f);
        };
        Vec3 Ea, Oa, Eb, Ob;
        apron(k, oa, &Ea, &Oa);
        apron(k + 1, ob, &Eb, &Ob);
        auto v = [&](Vec3 q) { return mesh::Vertex {q, n, colours.verge, {0, bakedAt(g, {q.x, q.z}), 0.12f, 0}}; };
        out.insert(out.end(), {v(Ea), v(Oa), v(Ob), v(Ea), v(Ob), v(Eb)});
    }
    // The central island: kerb, two flower beds, edging and a lawn mound.
    const float X = routeHeight(C, groundOr(C, 0));
    struct Record {
        float rho0, lift0, rho1, lift1;
        Vec3 colour;
        float occlusion;
    };
    const Vec3 gold {0.8879232f, 0.5775805f, 0.01298303f}, pink {0.7758223f, 0.2541522f, 0.3915726f};
    // The island's profile from the rim inward, each record a band between two radii and lifts.
    // The kerb starts 5 cm below the table's height so that its foot is buried. The radii keep
    // shrinking down the list only while r is above about 5.97.
    const Record records[] = {
        {r - 3.42f, -0.05f, r - 3.42f, 0.12f, colours.curb, 0.25f},
        {r - 3.42f, 0.12f, r - 3.6f, 0.12f, colours.curb, 0.2f},
        {r - 3.6f, 0.11f, r - 4.42f, 0.125f, gold, 0.1f},
        {r - 4.42f, 0.125f, r - 5.42f, 0.14f, pink, 0.1f},
        {r - 5.42f, 0.14f, r - 5.57f, 0.26f, colours.curb, 0.25f},
        {r - 5.57f, 0.26f, 0.55f * (r - 5.42f), 0.3375f, colours.lawn, 0.1f},
        {0.55f * (r - 5.42f), 0.3375f, 0.3f, 0.45f, colours.lawn, 0.1f},
    };
    struct RingPoint {
        Vec3 p;
        float baked;
    };
    auto ringPoints = [&](float rho, float lift) {
        std::vector<RingPoint> pts(73);
        for (int i = 0; i <= 72; ++i) {
            const float th = 2 * kPi * float(i) / 72;
            const Plan q = P(th, rho);
            // The cap at 0.3 above the height at the centre keeps the island from following a
            // route that climbs on one side.
            pts[size_t(i)] = {at(q, std::min(routeAt[size_t(i)], X + 0.3f) + lift), bakedAt(g, q)};
        }
        return pts;
    };
    for (const Record &rec : records) {
        const std::vector<RingPoint> lower = ringPoints(rec.rho0, rec.lift0), upper = ringPoints(rec.rho1, rec.lift1);
        for (size_t i = 1; i <= 72; ++i) {
            const RingPoint &A = lower[i - 1], &Bp = lower[i], &Cp = upper[i], &D = upper[i - 1];
            Vec3 nn = normalizeOr(cross(Bp.p - A.p, D.p - A.p), {0, 1, 0});
            // Sloping bands must face up. The upright kerb has no vertical part to its normal and
            // keeps the cross product's direction, outward to the carriageway.
            if (nn.y < 0) nn = -nn;
            auto v = [&](const RingPoint &q) { return mesh::Vertex {q.p, nn, rec.colour, {0, q.baked, rec.occlusion, 0}}; };
            out.insert(out.end(), {v(A), v(Bp), v(Cp), v(A), v(Cp), v(D)});
        }
    }
    // The corners sit 3 cm above the pavement height against the ring's 1.5 cm, so they cover its
    // first layer where the two overlap at the same base height.
    fillets(route, ring, g, colours.verge, colours.curb, out);
}

} // namespace vw::roads::roundabout
