/*
 * Finds the vertices within 45 m of two stretches of the route that lie far apart along it, and
 * pulls their road height towards a slope between the two. Segments are first listed per stored
 * tile; each tile then picks the strongest other segment for its vertices and, in a second sweep,
 * rewrites their heights. The working grid's positions, distances and nearest segments must be
 * filled beforehand and are only read. A tile writes just its own 576 slots of the shared arrays,
 * so the workers need no locks.
 */
#include "terrain/Hairpins.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/ParallelMap.h"

namespace vw::terrain::hairpins {
namespace {

// The strongest other stretch found so far for one vertex: its pull from 0 to 1, how far away it
// is and the road height at its foot. Weight 0 means none.
struct Candidate {
    float weight = 0, distance = 3.4028235e38f, height = 0;
};

} // namespace

uint64_t blend(const grid::Grid &grid, const surface_grid::RouteShape &route, const Stations &stations,
               surface_grid::Working &w, unsigned processors) {
    using surface_grid::footOn;
    std::vector<Candidate> best(w.position.size());
    // Each segment's 45 m box in vertices, listed with every stored tile it overlaps, in segment
    // order: a tile sweeps its list segment by segment, so every vertex meets its segments in the
    // same order as one sweep over the grid, and the tiles can go to the workers.
    struct Box {
        uint64_t c0, c1, r0, r1;
    };
    // The clamp to 0 precedes the cast because a negative float has no defined unsigned value.
    // With origin 0, a segment from x = 100 to 120 gives columns 6 to 19; one well past the far
    // side gives first > last and is skipped below.
    const auto range = [](float lo, float hi, float origin, uint64_t count, uint64_t *first, uint64_t *last) {
        *first = uint64_t(std::max(std::floor((lo - 45.0f - origin) / 9.0f), 0.0f));
        *last = uint64_t(std::max(std::min(std::ceil((hi + 45.0f - origin) / 9.0f), float(count - 1)), 0.0f));
    };
    const uint64_t across = grid.tiles.tilesAcross;
    std::vector<Box> boxes(route.segments());
    std::vector<std::vector<uint32_t>> byTile(grid.tiles.tileIndex.size());
    for (size_t k = 0; k < route.segments(); ++k) {
        const Vec3 &a = route.from(k), &b = route.to(k);
        Box &bx = boxes[k];
        range(std::min(a.x, b.x), std::max(a.x, b.x), grid.origin[0], grid.columns(), &bx.c0, &bx.c1);
        range(std::min(a.z, b.z), std::max(a.z, b.z), grid.origin[1], grid.rows(), &bx.r0, &bx.r1);
        if (bx.c1 < bx.c0 || bx.r1 < bx.r0) continue;
        for (uint64_t tr = bx.r0 / 24; tr <= bx.r1 / 24; ++tr)
            for (uint64_t tc = bx.c0 / 24; tc <= bx.c1 / 24; ++tc) {
                const uint64_t t = tr * across + tc;
                if (t < byTile.size() && grid.tiles.tileIndex[t] != heightfield::kNotStored) byTile[t].push_back(uint32_t(k));
            }
    }
    const std::vector<uint64_t> changedByTile = parallel::map(
        grid.tiles.stored(), [&](size_t t) {
            const uint64_t tc = t % across, tr = t / across, first = uint64_t(grid.tiles.tileIndex[t]) * 576;
            for (const uint32_t k : byTile[t]) {
                const Box &bx = boxes[k];
                const uint64_t c0 = std::max(bx.c0, 24 * tc), c1 = std::min(bx.c1, 24 * tc + 23);
                const uint64_t r0 = std::max(bx.r0, 24 * tr), r1 = std::min(bx.r1, 24 * tr + 23);
                if (c1 < c0 || r1 < r0) continue;
                const Vec3 &a = route.from(k), &b = route.to(k);
                for (uint64_t r = r0; r <= r1; ++r)
                    for (uint64_t c = c0; c <= c1; ++c) {
                        const uint64_t e = first + 24 * (r - 24 * tr) + (c - 24 * tc);
                        const float dn = w.distance[e];
                        if (dn > 45.0f) continue;
                        const float px = w.position[e][0], pz = w.position[e][1];
                        const surface_grid::Foot fk = footOn(px, pz, a, b);
                        if (fk.distance > 45.0f) continue;
                        const uint32_t j = w.nearest[e];
                        float s = std::fabs(stations.distances[k] - stations.distances[j]);
                        if (route.isLoop) s = std::min(s, stations.length - s);
                        // Two segments close along the route are one stretch, not a fold. With
                        // both feet 10 m away, up to 38 m along still counts as the same stretch.
                        if (s <= std::max(1.9f * (fk.distance + dn), 25.0f)) continue;
                        const surface_grid::Foot fj = footOn(px, pz, route.from(j), route.to(j));
                        const float hk = a.y + fk.t * (b.y - a.y);
                        const float hn = route.from(j).y + fj.t * (route.to(j).y - route.from(j).y);
                        const float dh = std::fabs(hk - hn);
                        // A height difference of 10 m reaches 28.6 m: full pull up to 20.6 m,
                        // fading to none at 28.6 m. Differences up to 1 m get no pull, from 2 m
                        // all of it.
                        const float reach = std::min(std::max(dh / 0.35f, 18.0f), 45.0f);
                        const float ua = std::clamp((fk.distance - (reach - 8.0f)) / 8.0f, 0.0f, 1.0f);
                        const float ub = std::clamp(dh - 1.0f, 0.0f, 1.0f);
                        const float weight = (1 - smoothstep01(ua)) * smoothstep01(ub);
                        Candidate &cand = best[e];
                        // Equal weights go to the nearer segment, then to the earlier one, so the
                        // result depends on the list's order.
                        if (weight > cand.weight || (weight > 0 && weight == cand.weight && fk.distance < cand.distance))
                            cand = {weight, fk.distance, hk};
                    }
            }
            uint64_t changed = 0;
            for (uint64_t e = first; e < first + 576; ++e) {
                const Candidate &cand = best[e];
                if (!(cand.weight > 0)) continue;
                const uint32_t j = w.nearest[e];
                const surface_grid::Foot fj = footOn(w.position[e][0], w.position[e][1], route.from(j), route.to(j));
                const float dn = fj.distance, hn = route.from(j).y + fj.t * (route.to(j).y - route.from(j).y);
                // Here dh is the distance to the other stretch, not a height difference as in the
                // sweep above.
                const float dh = cand.distance, hh = cand.height;
                float lowerH, lowerD, upperH, upperD;
                if (hh >= hn) lowerH = hn, lowerD = dn, upperH = hh, upperD = dh;
                else lowerH = hh, lowerD = dh, upperH = hn, upperD = dn;
                float target;
                if (lowerD <= 15.0f) target = lowerH;
                else if (upperD <= 4.0f) target = upperH;
                else {
                    // Runs from 0 at 15 m from the lower road to 1 at 4 m from the upper. At 20 m
                    // and 14 m it is 5 / 15, smoothed to 0.26, so roads at 100 m and 110 m give
                    // 102.6 m. The branches above keep the divisor positive.
                    const float s = std::clamp((lowerD - 15.0f) / ((dh + dn) - 19.0f), 0.0f, 1.0f);
                    target = lowerH + smoothstep01(s) * (upperH - lowerH);
                }
                w.road[e] += cand.weight * (target - w.road[e]);
                ++changed;
            }
            return changed;
        },
        processors);
    uint64_t changed = 0;
    for (uint64_t c : changedByTile) changed += c;
    return changed;
}

} // namespace vw::terrain::hairpins
