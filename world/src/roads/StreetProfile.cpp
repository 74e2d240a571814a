/*
 * Turns a planned run of street points into centre heights, cross slopes and edge heights, so that
 * the street leaves a road at the road's level and settles onto the terrain further out.
 * Profile::make reduces the fitted ends with junctionOf, lays extra samples from the road up to
 * the run, and measures the ground under the run itself. Gaps are then closed by fill and bumps
 * averaged by smooth. The junction values are blended in last, because averaging after that would
 * pull the street off the road.
 */
#include "roads/StreetProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "terrain/base/SurfaceSample.h"

namespace vw::roads::street_profile {
namespace {

using terrain::road_lines::unitOr;

constexpr float kFar = std::numeric_limits<float>::max();

// The street's height where it lies on the road: the junction's plane 0.25 m up, or the road line
// under the point when that is within a metre of it.
float junctionHeight(const Junction &J, Plan p, const terrain::road_lines::RoadLines &lines) {
    float h = J.hit.height + 0.25f + J.grad * dot(J.hit.dir, p - J.hit.point);
    const auto hit = lines.nearestOf(p.x, p.z, true);
    if (hit && std::fabs(hit->height + 0.25f - h) < 1) h = hit->height + 0.25f;
    return h;
}

// The grade times the cosine between the road and the street's left side, so the result is rise
// per metre to the left. A street parallel to the road gets 0; t = (1, 0) against dir = (0, 1)
// with grade 0.05 gets 0.05.
float junctionSlope(const Junction &J, Plan t) { return J.grad * (t.x * J.hit.dir.z - t.z * J.hit.dir.x); }

} // namespace

std::vector<float> fill(const std::vector<float> &along, const std::vector<std::optional<float>> &v) {
    const size_t m = v.size();
    std::vector<float> out(m, 0);
    std::vector<long> prev(m, -1), next(m, -1);
    long last = -1;
    for (size_t j = 0; j < m; ++j) {
        if (v[j]) last = long(j);
        prev[j] = last;
    }
    last = -1;
    for (size_t j = m; j-- > 0;) {
        if (v[j]) last = long(j);
        next[j] = last;
    }
    // With values 5 at 0 m and 9 at 4 m, a gap at 3 m lies nearer the second and takes 9.
    for (size_t j = 0; j < m; ++j) {
        if (v[j]) {
            out[j] = *v[j];
        } else if (prev[j] >= 0 && (next[j] < 0 || along[j] - along[size_t(prev[j])] <= along[size_t(next[j])] - along[j])) {
            out[j] = *v[size_t(prev[j])];
        } else if (next[j] >= 0) {
            out[j] = *v[size_t(next[j])];
        }
    }
    return out;
}

Junction junctionOf(const street_roads::StreetEnd &end, const terrain::road_lines::RoadLines &lines) {
    Junction J;
    J.hit = end.hit;
    const Plan D = end.hit.dir, f = end.hit.point + D * 2, b = end.hit.point - D * 2;
    const auto hf = lines.nearestOf(f.x, f.z, true), hb = lines.nearestOf(b.x, b.z, true);
    // The probes lie 4 m apart, hence the quarter: heights 10.2 and 10.0 give 0.05. If either is
    // half a metre or more from a road line, the grade stays 0.
    if (hf && hb && hf->distance < 0.5f && hb->distance < 0.5f) J.grad = (hf->height - hb->height) * 0.25f;
    const Plan E = end.hit.point + end.normal * 3.8f;
    J.edgePoint = end.mouth + end.approach * (dot(end.normal, end.mouth - E) / std::max(-dot(end.normal, end.approach), 0.2f));
    J.inward = -end.approach;
    J.gap = length(J.edgePoint - end.mouth);
    return J;
}

std::vector<float> smooth(const std::vector<float> &positions, const std::vector<float> &values) {
    const size_t m = values.size();
    std::vector<float> out(m);
    size_t lo = 0, hi = 0;
    for (size_t j = 0; j < m; ++j) {
        while (lo < m && positions[lo] < positions[j] - 4) ++lo;
        // After a gap of more than 4 m hi is still behind j, so the window restarts at the sample
        // itself. It then holds at least one value and the division below has a nonzero count.
        if (hi < j) hi = j;
        while (hi + 1 < m && positions[hi + 1] <= positions[j] + 4) ++hi;
        double sum = 0;
        for (size_t k = lo; k <= hi; ++k) sum += values[k];
        out[j] = float(sum / double(hi - lo + 1));
    }
    return out;
}

Profile Profile::make(const std::vector<Plan> &run, const std::vector<float> &halfWidths,
                      const std::array<std::optional<street_roads::StreetEnd>, 2> &ends, const Ground &ground) {
    Profile P;
    for (int e = 0; e < 2; ++e)
        if (ends[e]) P.junctions[e] = junctionOf(*ends[e], ground.lines);
    // 1. Samples: into the road at a junction, then the run, then out of the road at the other.
    std::vector<Plan> p;
    std::vector<int> tie; // −1 none, 0 start, 1 end
    // Runs in 1 m steps from 3 m on the road side of the edge and stops more than 0.5 m before the
    // mouth. A gap of 1.2 m gives the offsets -3, -2, -1 and 0.
    auto junctionSamples = [](const Junction &J) {
        std::vector<Plan> s;
        for (int i = 0; float(i - 3) < J.gap - 0.5f; ++i) s.push_back(J.edgePoint + J.inward * float(i - 3));
        return s;
    };
    if (P.junctions[0])
        for (const Plan q : junctionSamples(*P.junctions[0])) p.push_back(q), tie.push_back(0);
    // Point i of the run is sample j0 + i; the half widths and the per-run results depend on this
    // offset.
    const size_t j0 = p.size();
    for (const Plan q : run) p.push_back(q), tie.push_back(-1);
    if (P.junctions[1]) {
        std::vector<Plan> s = junctionSamples(*P.junctions[1]);
        for (size_t k = s.size(); k-- > 0;) p.push_back(s[k]), tie.push_back(1);
    }
    const size_t m = p.size();
    if (m == 0) return P;
    // 2. Along; 3. directions.
    P.along.assign(m, 0);
    for (size_t j = 1; j < m; ++j) P.along[j] = P.along[j - 1] + std::max(length(p[j] - p[j - 1]), 0.001f);
    std::vector<Plan> t(m);
    for (size_t j = 0; j < m; ++j) t[j] = unitOr(p[std::min(j + 1, m - 1)] - p[j > 0 ? j - 1 : 0], {1, 0});
    // 4. Values per sample.
    std::vector<std::optional<float>> slope(m), height(m);
    std::vector<std::optional<std::array<float, 5>>> grounds(m);
    for (size_t j = 0; j < m; ++j) {
        if (tie[j] >= 0) {
            const Junction &J = *P.junctions[size_t(tie[j])];
            height[j] = junctionHeight(J, p[j], ground.lines);
            slope[j] = junctionSlope(J, t[j]);
            continue;
        }
        const float w = halfWidths[j - j0];
        const Plan side {-t[j].z, t[j].x};
        std::array<float, 5> h;
        const std::array<float, 5> o {-w, -w / 2, 0, w / 2, w};
        bool all = true;
        for (int k = 0; k < 5 && all; ++k) {
            const Plan q = p[j] + side * o[k];
            const terrain::surface::Sample s = terrain::surface::surfaceAt(ground.grid, q.x, q.z);
            if (!s.found) all = false;
            h[k] = s.y + 0.08f;
        }
        // One missing ground sample leaves the whole cross-section empty, and fill later gives it
        // the nearest present values.
        if (!all) continue;
        const float mean = (h[0] + h[1] + h[2] + h[3] + h[4]) / 5;
        float num = 0, den = 0;
        for (int k = 0; k < 5; ++k) num += o[k] * (h[k] - mean), den += o[k] * o[k];
        // Least-squares tilt; the offsets sum to zero, so no further term is needed. For w = 2 den
        // is 10, and ground rising 0.1 per metre to the left gives num 1 and slope 0.1. The floor
        // on den covers a zero half width.
        slope[j] = std::clamp(num / std::max(den, 0.0001f), -0.35f, 0.35f);
        height[j] = mean;
        grounds[j] = h;
    }
    // 5. Distance to a junction.
    const float L = P.along[m - 1];
    std::vector<float> E(m);
    for (size_t j = 0; j < m; ++j) {
        // The samples begin 3 m before the edge point, so taking 3 off measures from the road
        // edge.
        const float a = P.junctions[0] ? std::max(P.along[j] - 3, 0.0f) : kFar;
        const float b = P.junctions[1] ? std::max(L - 3 - P.along[j], 0.0f) : kFar;
        E[j] = std::min(a, b);
    }
    auto blend = [&](std::vector<float> &v, bool heights) {
        for (size_t j = 0; j < m; ++j) {
            // Without junctions E is kFar, so this test also keeps the loop from reading an empty
            // junction below.
            if (!(E[j] < 6)) continue;
            size_t k = P.junctions[0] ? 0 : 1;
            if (P.junctions[0] && P.junctions[1] &&
                length(p[j] - P.junctions[1]->edgePoint) < length(p[j] - P.junctions[0]->edgePoint))
                k = 1;
            const Junction &J = *P.junctions[k];
            const float target = heights ? junctionHeight(J, p[j], ground.lines) : junctionSlope(J, t[j]);
            // Smoothstep over 6 m: the junction value holds at 0 m, and at 3 m both count half.
            const float u = std::clamp(E[j] / 6, 0.0f, 1.0f), w = u * u * (3 - 2 * u);
            v[j] = target + (v[j] - target) * w;
        }
    };
    // 6. Slopes; 7. heights.
    P.slopes = fill(P.along, slope);
    for (int i = 0; i < 3; ++i) P.slopes = smooth(P.along, P.slopes);
    blend(P.slopes, false);
    P.heights = fill(P.along, height);
    for (int i = 0; i < 5; ++i) P.heights = smooth(P.along, P.heights);
    blend(P.heights, true);
    // 11. Side heights near the junctions, easing into the ground beyond 30 to 45 m.
    const bool any = P.junctions[0] || P.junctions[1];
    P.sides.assign(run.size(), std::nullopt);
    P.nearJunction.assign(run.size(), false);
    if (!any) return P;
    for (size_t i = 0; i < run.size(); ++i) {
        const size_t j = j0 + i;
        const float w = halfWidths[i], H = P.heights[j], S = P.slopes[j];
        std::array<float, 3> s {H + w * S, H, H - w * S};
        const float u = std::clamp((E[j] - 30) / 15, 0.0f, 1.0f), f = u * u * (3 - 2 * u);
        if (grounds[j]) {
            // The ground heights start at offset -w, the right edge, while sides start at the
            // left, hence the reversed indices.
            const std::array<float, 3> g {(*grounds[j])[4], (*grounds[j])[2], (*grounds[j])[0]};
            for (int k = 0; k < 3; ++k) s[k] += (g[k] - s[k]) * f;
        }
        P.sides[i] = s;
        P.nearJunction[i] = f < 1;
    }
    return P;
}

} // namespace vw::roads::street_profile
