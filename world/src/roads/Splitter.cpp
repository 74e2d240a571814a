/*
 * Turns three-point lines into islands, and islands into triangles. The placement step picks the
 * nearest ring, the size, and whether the island is raised or painted flat, and the later steps
 * follow that choice through the Island they are given. Outlines at different insets have the same
 * number of points, so the mesh step joins them index by index into kerb, border and fill. One
 * height function gives the level under all of it, and each layer adds its own small lift, which
 * puts paint above asphalt and lawn above kerb.
 */
#include "roads/Splitter.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/SurfaceSample.h"

namespace vw::roads::splitter {
namespace {

using terrain::road_lines::unitOr;

Vec3 at(Plan p, float y) { return {p.x, y, p.z}; }

// The shade travels in the red channel here, while flat carries it in the second extra value
// because its colour slot holds a real colour.
mesh::Vertex road(Vec3 p, float baked, float s) { return {p, {0, 1, 0}, {baked, 0, 0}, {2, 0.5f, s, 0}}; }
mesh::Vertex flat(Vec3 p, Vec3 colour, float baked, float occlusion) {
    return {p, {0, 1, 0}, colour, {0, baked, occlusion, 0}};
}

// The nearest route point within 24 m, or p itself.
Plan onRoute(const Ground &g, Plan p) {
    const auto h = g.lines.nearestOf(p.x, p.z, false);
    return h ? h->point : p;
}

// One shade, read under the island's start, serves the whole island; off the grid it is 0, the
// same as full light.
float bakedOf(const Island &island, const Ground &g) {
    const terrain::surface::Sample s = terrain::surface::surfaceAt(g.grid, island.start.x, island.start.z);
    return s.found ? 1 - s.light : 0.0f;
}

} // namespace

std::vector<Island> islands(const std::vector<scenery::Points> &lines, Plan offset,
                            const terrain::road_lines::RoadLines &roads) {
    std::vector<Island> out;
    const std::vector<route::Ring> &rings = roads.rings();
    if (rings.empty()) return out;
    for (const scenery::Points &line : lines) {
        // The middle point places the island and the outer two only give its width, so a line with
        // any other count is skipped.
        if (line.size() != 3) continue;
        const Plan p = Plan {line[1][0], line[1][1]} + offset;
        size_t best = 0;
        float bestD = 0;
        for (size_t i = 0; i < rings.size(); ++i) {
            const float d = length(p - Plan {rings[i].cx, rings[i].cz});
            if (i == 0 || d < bestD) best = i, bestD = d;
        }
        const Plan C {rings[best].cx, rings[best].cz};
        const float r = rings[best].radius, d = bestD;
        if (!(d < r + 40)) continue;
        // The room for an island begins 4.6 m outside the ring's radius. With radius 10 and the
        // line's middle 30 m from the centre it is (30 - 14.6) * 0.85 = 13.09 m. Under 3 m nothing
        // is placed; as the width is at most 2, a placed island is at least 1 m long, and
        // outlineIn relies on that when it divides by the length.
        const float a = std::min((d - (r + 4.6f)) * 0.85f, 14.0f);
        if (!(a >= 3)) continue;
        const Plan radial = unitOr(p - C, {1, 0});
        const Plan B0 = C + radial * (r + 4.6f);
        Island island;
        island.ringCentre = C;
        Plan base = B0;
        island.axis = radial;
        const Plan probe = B0 + radial * (a * 0.5f);
        const auto hit = roads.nearestOf(probe.x, probe.z, false);
        if (!hit || hit->distance >= 7.5f) {
            const Plan spread = Plan {line[0][0], line[0][1]} - Plan {line[2][0], line[2][1]};
            // This is a half width: a spread of 8 m gives 4 - 2.75 = 1.25, while 6 m gives 0.25
            // and is raised to 0.6.
            island.width = std::clamp(length(spread) * 0.5f - 2.75f, 0.6f, 2.0f);
        } else {
            island.painted = true;
            island.width = 0.9f;
            const Plan N = hit->point;
            Plan t = hit->dir;
            // The route may run either way past the ring, so its direction is turned away from the
            // centre first; q then slides outward to about r + 4.6 from the centre.
            if (dot(N - C, t) < 0) t = -t;
            const Plan q = N + t * ((r + 4.6f) - length(N - C));
            if (const auto h2 = roads.nearestOf(q.x, q.z, false)) {
                Plan t2 = h2->dir;
                // The base goes 0.6 m to one side of the route and sideOffset is the same step
                // back, so adding it to a point on the axis returns to the centre line. Both use
                // t2 before the flip below, which ties the side to the route's own direction and
                // not to the arm.
                base = h2->point + Plan {t2.z, -t2.x} * 0.6f;
                island.sideOffset = Plan {-t2.z, t2.x} * 0.6f;
                island.axis = dot(t2, t) < 0 ? -t2 : t2;
            }
        }
        // The rounded end has the width as its radius. Moving the start out by the width puts the
        // back of that curve on base, and the same amount comes off the length so the tip stays
        // within a.
        island.start = base + island.axis * island.width;
        island.length = a - island.width;
        out.push_back(island);
    }
    return out;
}

std::vector<Plan> outlineIn(const Island &island, float e) {
    const Plan ax = island.axis, side {-ax.z, ax.x};
    const float L = island.length, w = island.width, L2 = L - 2.5f * e;
    std::array<float, 13> t, half;
    for (int i = 0; i <= 12; ++i) {
        t[i] = L2 * float(i) / 12.0f;
        const float profile = t[i] >= -0.001f && t[i] <= L ? w * std::pow(1 - std::max(t[i], 0.0f) / L, 0.85f) : 0.0f;
        // The floor of 0.06 keeps the two sides from meeting or crossing. With length 8, width 1.5
        // and inset 0.35 the last station is at 7.125, where the profile is about 0.23 and would
        // turn negative after the inset.
        half[i] = std::max(profile - e, 0.06f);
    }
    std::vector<Plan> out;
    out.reserve(34);
    for (int i = 0; i <= 12; ++i) out.push_back(island.start + ax * t[i] + side * half[i]);
    out.push_back(island.start + ax * (L2 + 0.12f));
    for (int i = 12; i >= 0; --i) out.push_back(island.start + ax * t[i] - side * half[i]);
    const float h0 = std::max(w - e, 0.06f);
    for (int k = 1; k <= 7; ++k) {
        // Steps of an eighth of a half turn. k = 0 and k = 8 are left out, as they would repeat
        // the last point of the return side and the first point of the outline.
        const float phi = 0.39269908f * float(k);
        out.push_back(island.start + (Plan {ax.z, -ax.x} * std::cos(phi) - ax * std::sin(phi)) * h0);
    }
    return out;
}

float heightAt(const Island &island, const Ground &g, Plan p) {
    const auto hit = g.lines.nearestOf(p.x, p.z, !island.painted);
    float h = hit ? hit->height + 0.25f : 0.25f;
    const terrain::surface::Sample s = terrain::surface::surfaceAt(g.grid, p.x, p.z);
    // The higher level wins. A line height of 1 gives 1.25, so ground at 1 (1.08 with its margin)
    // changes nothing, but ground above 1.17 lifts the island.
    if (s.found) h = std::max(h, s.y + 0.08f);
    return h;
}

void painted(const Island &island, const Ground &g, Vec3 colour, float baked, std::vector<mesh::Vertex> &out, Plan a,
             Plan b, float width) {
    // A stripe of no length still lies across the axis (1, 0).
    const Plan d = unitOr(b - a, {1, 0});
    const Plan n = Plan {-d.z, d.x} * (0.5f * width);
    auto v = [&](Plan p) { return flat(at(p, heightAt(island, g, p) + 0.03f), colour, baked, 0); };
    const mesh::Vertex A = v(a - n), B = v(b - n), C = v(b + n), D = v(a + n);
    out.insert(out.end(), {A, B, C, A, C, D});
}

void emit(const Island &island, const Ground &g, Vec3 curb, Vec3 lawn, std::vector<mesh::Vertex> &out) {
    const float baked = bakedOf(island, g);
    const float L = island.length;
    const Plan ax = island.axis;
    auto h = [&](Plan p) { return heightAt(island, g, p); };
    const std::vector<Plan> O0 = outlineIn(island, 0), O15 = outlineIn(island, 0.15f);
    const size_t n = O0.size();
    if (!island.painted) {
        const Plan K = island.start + ax * (0.35f * L);
        for (size_t i = 0; i < n; ++i) {
            const Plan a = O0[i], b = O0[(i + 1) % n];
            // A kerb face gets one level normal, pointing from K on the axis through the middle of
            // its edge, so it looks outward whichever way the outline runs.
            const Plan m = unitOr((a + b) * 0.5f - K, {1, 0});
            const Vec3 normal {m.x, 0, m.z};
            const float ha = h(a), hb = h(b);
            auto kerb = [&](Plan p, float y, float occ) { return mesh::Vertex {at(p, y), normal, curb, {0, baked, occ, 0}}; };
            const mesh::Vertex al = kerb(a, ha - 0.08f, 0.3f), bl = kerb(b, hb - 0.08f, 0.3f), bh = kerb(b, hb + 0.12f, 0.15f),
                               ah = kerb(a, ha + 0.12f, 0.15f);
            out.insert(out.end(), {al, bl, bh, al, bh, ah});
            const Plan b15 = O15[(i + 1) % n], a15 = O15[i];
            auto top = [&](Plan p) { return flat(at(p, h(p) + 0.12f), curb, baked, 0.15f); };
            out.insert(out.end(), {top(a), top(b), top(b15), top(a), top(b15), top(a15)});
        }
        const Plan M = island.start + ax * (0.15f * L);
        auto grass = [&](Plan p) { return flat(at(p, h(p) + 0.13f), lawn, baked, 0.1f); };
        // The lawn starts at the kerb top's inner edge, 0.01 m higher. An outline edge yields 6 +
        // 6 + 3 vertices in total, 510 for the 34 edges.
        for (size_t i = 0; i < n; ++i) out.insert(out.end(), {grass(M), grass(O15[i]), grass(O15[(i + 1) % n])});
        return;
    }
    const Plan o = island.sideOffset;
    auto asphalt = [&](Plan p) { return road(at(p, h(p) + 0.01f), baked, 500 + dot(p - island.start, ax)); };
    // 1. The asphalt patch.
    const Plan M = island.start + ax * (0.15f * L);
    for (size_t i = 0; i < n; ++i) out.insert(out.end(), {asphalt(M), asphalt(O0[i]), asphalt(O0[(i + 1) % n])});
    // 2. Plain asphalt over the route's centre line, from the ring to beyond the tip.
    const int samples = int(L + island.width + 4.6f + 12.5f);
    if (samples > 0) {
        std::vector<Plan> Q;
        // The first sample lies 4.6 m behind the rounded end, which on a straight arm is the
        // ring's radius. Length 12.19 and width 0.9 give 30.19, cut to 30 steps of 1 m, so the
        // strip ends 24.5 m past the start.
        for (int i = 0; i <= samples; ++i) Q.push_back(onRoute(g, island.start + o + ax * (float(i) - (island.width + 4.6f))));
        for (size_t i = 0; i + 1 < Q.size(); ++i) {
            const Plan d = unitOr(Q[i + 1] - Q[i], ax);
            const Plan q = Plan {-d.z, d.x} * 0.2f;
            out.insert(out.end(), {asphalt(Q[i] - q), asphalt(Q[i + 1] - q), asphalt(Q[i + 1] + q), asphalt(Q[i] - q),
                                   asphalt(Q[i + 1] + q), asphalt(Q[i] + q)});
        }
    }
    // 3. The painted border inside the outline.
    auto paint = [&](Plan p) { return flat(at(p, h(p) + 0.03f), kPaint, baked, 0); };
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        out.insert(out.end(), {paint(O0[i]), paint(O0[j]), paint(O15[j]), paint(O0[i]), paint(O15[j]), paint(O15[i])});
    }
    // 4. The taper line from the tip into the route's centre line.
    // Each point eases from the tip onto the centre line beside it, so the line leaves the tip
    // gently and lies on the road's line by its end, however the road bends.
    const Plan T = island.start + ax * (L + 0.12f);
    Plan prev = T;
    for (int k = 1; k <= 12; ++k) {
        const float l = float(k) / 12.0f;
        const Plan S = onRoute(g, T + o + ax * (12 * l));
        // The weight falls smoothly from 1 to 0 and is level at both ends. At k = 6 the point S is
        // 6 m on and the weight is 0.5, so A lies 3 m on and halfway across to the centre line.
        const Plan A = S + (T - S) * (1 - l * l * (3 - 2 * l));
        painted(island, g, kPaint, baked, out, prev, A, 0.13f);
        prev = A;
    }
    // 5. Diagonal hatching inside the 0.35 m inset.
    const std::vector<Plan> O35 = outlineIn(island, 0.35f);
    const Plan m = unitOr(ax * 0.6f + Plan {-ax.z, ax.x}, {1, 0});
    // Constant along any line in the direction m, so one value c names one hatch line and the
    // range over the outline bounds the loop below.
    auto across = [&](Plan p) { return m.x * p.z - m.z * p.x; };
    float cmin = across(O35[0]), cmax = cmin;
    for (const Plan p : O35) cmin = std::min(cmin, across(p)), cmax = std::max(cmax, across(p));
    for (int step = 0;; ++step) {
        const float c = cmin + 0.35f + 0.7f * float(step);
        if (!(c < cmax)) break;
        float smin = 0, smax = 0;
        int crossings = 0;
        for (size_t i = 0; i < O35.size(); ++i) {
            const Plan a = O35[i], b = O35[(i + 1) % O35.size()];
            const float ea = across(a) - c, eb = across(b) - c;
            // An edge counts only if its ends lie on different sides, with 0 taken as not
            // negative. That also keeps ea - eb from being 0 in the division.
            if ((ea < 0) == (eb < 0)) continue;
            const Plan X = a + (b - a) * (ea / (ea - eb));
            const float s = dot(X, m);
            smin = crossings == 0 ? s : std::min(smin, s);
            smax = crossings == 0 ? s : std::max(smax, s);
            ++crossings;
        }
        if (crossings >= 2 && smax - smin > 0.3f) {
            // The point of the hatch line nearest the origin; as s was measured along m from
            // there, base + m * s gives back the crossing.
            const Plan base = Plan {-m.z, m.x} * c;
            painted(island, g, kPaint, baked, out, base + m * smin, base + m * smax, 0.12f);
        }
    }
}

} // namespace vw::roads::splitter
