/*
 * Turns a street's points into pieces ready for meshing. planStreet lets `pieces` resample the
 * line and cut it near road lines, then lets `ends` fit each run to the roads it meets, and takes
 * half widths and the height profile from the fitted run; the order matters because fitting drops,
 * adds and moves points. Junctions are computed for the last point of a run, so the start is
 * handled by reversing it.
 */
#include "roads/StreetPlan.h"

#include <algorithm>
#include <cmath>

#include "roads/Streets.h"
#include "terrain/base/ParallelMap.h"

namespace vw::roads::street_roads {
namespace {

using terrain::road_lines::Line;
using terrain::road_lines::unitOr;

float runLength(const std::vector<Plan> &run) {
    float l = 0;
    for (size_t i = 1; i < run.size(); ++i) l += length(run[i] - run[i - 1]);
    return l;
}

// The end of `run` at its last point, when it heads into a road line within 9.8 m.
std::optional<StreetEnd> analyse(const std::vector<Plan> &run, const Ground &g, float half) {
    const size_t n = run.size();
    if (n == 0) return std::nullopt;
    const Plan L = run.back();
    const auto found = g.lines.nearestOf(L.x, L.z, true);
    if (!found || found->distance >= 9.8f) return std::nullopt;
    StreetEnd e;
    e.hit = *found;
    const Plan D = e.hit.dir;
    // Looks up to three points back, about 6 m at the usual spacing, so that one short last step
    // does not set the heading. A run of a single point takes a perpendicular to the road instead.
    const Plan Pk = run[n >= 4 ? n - 4 : 0];
    Plan d = L == Pk ? Plan {D.z, -D.x} : unitOr(L - Pk, {D.z, -D.x});
    Plan v = Pk - e.hit.point;
    v = v - D * dot(v, D);
    e.normal = unitOr(v, {-D.z, D.x});
    float he = half;
    // An unpainted island of this ring, within about 26° of the street as seen from the ring's
    // centre, pushes the corners apart by the same amount that `flare` adds before the island's
    // start.
    if (e.hit.line == Line::Ring && !g.islands.empty()) {
        const Plan c = unitOr(L - e.hit.ringCentre, {0, 0});
        for (const Island &i : g.islands)
            if (!i.painted && length(i.ringCentre - e.hit.ringCentre) < 1 && dot(i.axis, c) > 0.9f) {
                e.island = i;
                he += i.width + 0.1f;
                break;
            }
    }
    // a is −1 for a street straight into the road; above −0.35, about 70° off that, the street
    // counts as passing by. Flat headings are then bent toward the road, which keeps den at 0.82
    // or more for the divisions below.
    const float a = dot(d, e.normal);
    if (a > -0.35f) return std::nullopt;
    if (e.hit.line == Line::Ring && a < -0.85f)
        d = -e.normal;
    else if (a > -0.82f)
        d = unitOr(d * 0.45f - e.normal * 0.55f, d);
    e.approach = d;
    const float den = -dot(e.normal, d);
    const Plan E = e.hit.point + e.normal * 3.8f;
    const Plan P = L + d * (dot(e.normal, L - E) / den);
    const float sigmaA = D.z * d.x - D.x * d.z >= 0 ? 1.0f : -1.0f;
    const Plan s {-d.z, d.x};
    float lambda[2];
    for (int k = 0; k < 2; ++k) {
        const float sigma = k == 0 ? sigmaA : -sigmaA, side = k == 0 ? 1.0f : -1.0f;
        // theta is the angle between street and road on this corner's side, and the radius grows
        // with it: 60° gives 3.5 · tan 30° = 2.02 m, 90° gives 3.5 m, cut to 3.
        const float theta = std::acos(std::clamp(-sigma * dot(D, d), -1.0f, 1.0f));
        const float r = std::clamp(3.5f * std::tan(theta / 2), 0.6f, 3.0f);
        const Plan Q = P + s * (side * (he + r));
        Corner &c = k == 0 ? e.cornerA : e.cornerB;
        bool placed = false;
        if (e.hit.line == Line::Ring) {
            const Plan C = e.hit.ringCentre, w = Q - C;
            // The fillet centre must lie R from the ring's centre, on the line through Q along the
            // street; the larger root is the crossing farther back on the street. With a negative
            // disc the line misses that circle and the straight formula below is used.
            const float R = e.hit.ringRadius + 3.8f + r, b = dot(d, w), disc = b * b - (dot(w, w) - R * R);
            if (disc >= 0) {
                lambda[k] = b + std::sqrt(disc);
                c.centre = Q - d * lambda[k];
                c.roadTangent = C + unitOr(c.centre - C, e.normal) * (e.hit.ringRadius + 3.8f);
                placed = true;
            }
        }
        if (!placed) {
            lambda[k] = (r - dot(e.normal, Q - E)) / den;
            c.centre = Q - d * lambda[k];
            c.roadTangent = c.centre - e.normal * r;
        }
        c.streetTangent = c.centre - s * (side * r);
    }
    // The fillet reaching farther back decides, so that both fit between mouth and road; the 0
    // keeps the mouth from passing the road edge.
    e.mouth = P - d * std::max({lambda[0], lambda[1], 0.0f});
    return e;
}

// Shortens the run's tail to the mouth and, on a long run, eases its last 16 m onto the approach.
void fit(std::vector<Plan> &run, const StreetEnd &e) {
    while (run.size() > 1 && dot(run.back() - e.mouth, e.approach) > -0.3f) run.pop_back();
    run.push_back(e.mouth);
    if (runLength(run) < 40) return;
    // The first point and the mouth stay put. The weight w is 0 at 16 m from the mouth, 0.5 at 8 m
    // and 0.84 at 4 m.
    for (size_t i = run.size() - 1; i-- > 1;) {
        Plan &p = run[i];
        const float r = length(p - e.mouth);
        if (r > 16) break;
        const float u = std::clamp(1 - r / 16, 0.0f, 1.0f), w = u * u * (3 - 2 * u);
        const Plan q = e.mouth + e.approach * dot(p - e.mouth, e.approach);
        p = p * (1 - w) + q * w;
    }
}

} // namespace

// Width 2 and length 10 give 2.1 m before the island's start, 1.16 m at its middle and 0 from its
// end on.
float flare(const Island &island, Plan p) {
    const float a = dot(island.axis, p - island.start), l = island.length, e = island.width;
    float f = 0;
    if (a < 0)
        f = e + 0.1f;
    else if (a <= l)
        f = e * std::pow(1 - a / l, 0.85f) + 0.1f * (1 - a / l);
    return std::max(f, 0.0f);
}

std::vector<std::vector<Plan>> pieces(const scenery::Points &points, const Ground &g, Plan offset) {
    std::vector<std::vector<Plan>> runs;
    if (points.empty()) return runs;
    std::vector<Plan> line;
    line.reserve(points.size());
    for (const scenery::Point &p : points) line.push_back(Plan {p[0], p[1]} + offset);
    line = streets::soften(std::move(line));
    // The negated test also refuses a length that is not a number. It has to come before the
    // resampling, whose point count grows with the length.
    if (!(streets::lengthOf(line) <= streets::kLongestStreet)) return runs;
    std::vector<Plan> pts {line.front()};
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Plan a = line[i], b = line[i + 1];
        const int k = std::max(int(std::ceil(length(b - a) * 0.5f)), 1);
        for (int j = 1; j <= k; ++j) pts.push_back(a + (b - a) * (float(j) / float(k)));
    }
    std::vector<Plan> current;
    for (const Plan p : pts) {
        const auto hit = g.lines.nearestOf(p.x, p.z, true);
        if (hit && hit->distance < 7.3f) {
            if (current.size() >= 2) runs.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(p);
        }
    }
    if (current.size() >= 2) runs.push_back(std::move(current));
    std::erase_if(runs, [&](const std::vector<Plan> &run) {
        if (runLength(run) < 8) return true;
        // One segment 13 m or more from the road, or over about 37° off its direction, is enough
        // to keep the whole run.
        for (size_t i = 0; i + 1 < run.size(); ++i) {
            const Plan d = unitOr(run[i + 1] - run[i], {0, 0}), mid = (run[i] + run[i + 1]) * 0.5f;
            const auto hit = g.lines.nearestOf(mid.x, mid.z, false);
            if (!(hit && hit->distance < 13 && std::fabs(dot(d, hit->dir)) > 0.8f)) return false;
        }
        return true;
    });
    return runs;
}

std::array<std::optional<StreetEnd>, 2> ends(std::vector<Plan> &run, const Ground &g, float half) {
    std::vector<Plan> reversed(run.rbegin(), run.rend());
    // Both ends are read from the unchanged run, before either fit alters it.
    std::array<std::optional<StreetEnd>, 2> e {analyse(reversed, g, half), analyse(run, g, half)};
    if (run.size() >= 2 && runLength(run) < 30 && e[0] && e[1]) {
        if (e[0]->hit.distance <= e[1]->hit.distance)
            e[1].reset();
        else
            e[0].reset();
    }
    if (e[0]) {
        std::reverse(run.begin(), run.end());
        fit(run, *e[0]);
        std::reverse(run.begin(), run.end());
    }
    if (e[1]) fit(run, *e[1]);
    return e;
}

std::vector<Piece> planStreet(const scenery::Street &street, Plan offset, const Ground &g) {
    std::vector<Piece> out;
    if (street.kind != 0 || street.ring) return out;
    const float half = street.width * 0.5f;
    for (std::vector<Plan> &run : pieces(street.points, g, offset)) {
        Piece piece;
        piece.ends = ends(run, g, half);
        if (run.size() < 2) continue;
        piece.halfWidths.resize(run.size());
        for (size_t i = 0; i < run.size(); ++i) {
            float f = 0;
            for (const auto &e : piece.ends)
                if (e && e->island) f = std::max(f, flare(*e->island, run[i]));
            piece.halfWidths[i] = half + f;
        }
        piece.profile = street_profile::Profile::make(run, piece.halfWidths, piece.ends, g);
        piece.points = std::move(run);
        out.push_back(std::move(piece));
    }
    return out;
}

std::vector<std::vector<Piece>> plan(const std::vector<scenery::Street> &streets, Plan offset, const Ground &g,
                                     unsigned processors) {
    return terrain::parallel::map(
        streets, [&](const scenery::Street &s) { return planStreet(s, offset, g); }, processors);
}

} // namespace vw::roads::street_roads
