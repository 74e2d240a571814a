#include "terrain/SurfaceGrid.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "route/StoredTiles.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/ParallelMap.h"

namespace vw::terrain::surface_grid {
namespace {

// The vertex range [first, last] of a segment's box widened by `reach` along one axis.
void boxRange(float lo, float hi, float reach, float origin, uint64_t count, uint64_t *first, uint64_t *last) {
    *first = uint64_t(std::max(std::floor((lo - reach - origin) / 9.0f), 0.0f));
    *last = uint64_t(std::max(std::min(std::ceil((hi + reach - origin) / 9.0f), float(count - 1)), 0.0f));
}

// One route segment as the sweep reads it.
struct Segment {
    float ax, az, ex, ez;     // start and run
    float ay, rise;           // road height at the start and its rise along the segment
    float ground, groundRise; // the scenery's ground under it, when `scenery`
    bool scenery;
    int32_t index;
    float length2 = 0; // squared run, at least 1e-6
};

// A tile's vertices and their sums while its segments are swept over it; 24 columns a row.
struct TileSums {
    alignas(16) float px[576], pz[576];
    alignas(16) float distance[576];
    alignas(16) int32_t nearest[576];
    alignas(16) float W[576] = {}, H[576] = {}, G[576] = {}, S[576] = {};
};

#if !defined(__SSE2__)
// One vertex against one segment: within 249 m it may become the nearest and adds its weight.
inline void sweepVertex(const Segment &s, TileSums &m, uint32_t e) {
    const float px = m.px[e], pz = m.pz[e];
    const float t = std::clamp(((px - s.ax) * s.ex + (pz - s.az) * s.ez) / s.length2, 0.0f, 1.0f);
    const float dx = px - (s.ax + t * s.ex), dz = pz - (s.az + t * s.ez);
    const float squared = dx * dx + dz * dz;
    const float d = std::sqrt(squared);
    if (d > 249.0f) return;
    if (d < m.distance[e]) {
        m.distance[e] = d;
        m.nearest[e] = s.index;
    }
    const float d2 = squared + 9.0f;
    const float weight = 1.0f / (d2 * d2);
    m.W[e] += weight;
    m.H[e] += weight * (s.ay + t * s.rise);
    if (s.scenery) {
        m.G[e] += weight;
        m.S[e] += weight * (s.ground + t * s.groundRise);
    }
}
#endif

// Columns c0..c1 of the row starting at entry `row`. Four lanes at a time where the processor
// has them: the same operations in the same order on every lane, so the same bits as one by one.
void sweepRow(const Segment &s, TileSums &m, uint32_t row, uint32_t c0, uint32_t c1) {
#if defined(__SSE2__)
    const __m128 ax = _mm_set1_ps(s.ax), az = _mm_set1_ps(s.az), ex = _mm_set1_ps(s.ex), ez = _mm_set1_ps(s.ez);
    const __m128 length2 = _mm_set1_ps(s.length2), ay = _mm_set1_ps(s.ay), rise = _mm_set1_ps(s.rise);
    const __m128 ground = _mm_set1_ps(s.ground), groundRise = _mm_set1_ps(s.groundRise);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), reach = _mm_set1_ps(249.0f), nine = _mm_set1_ps(9.0f);
    const __m128i index = _mm_set1_epi32(s.index);
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i lo = _mm_set1_epi32(int32_t(c0) - 1), hi = _mm_set1_epi32(int32_t(c1) + 1);
    auto pick = [](__m128 mask, __m128 yes, __m128 no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); };
    for (uint32_t g = c0 & ~3u; g <= c1; g += 4) {
        const uint32_t e = row + g;
        const __m128i column = _mm_add_epi32(_mm_set1_epi32(int32_t(g)), lane);
        const __m128 inBox = _mm_castsi128_ps(_mm_and_si128(_mm_cmpgt_epi32(column, lo), _mm_cmplt_epi32(column, hi)));
        const __m128 px = _mm_load_ps(m.px + e), pz = _mm_load_ps(m.pz + e);
        const __m128 dot = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(px, ax), ex), _mm_mul_ps(_mm_sub_ps(pz, az), ez));
        // std::clamp's order: below 0 gives 0, above 1 gives 1.
        const __m128 t = _mm_min_ps(_mm_max_ps(zero, _mm_div_ps(dot, length2)), one);
        const __m128 dx = _mm_sub_ps(px, _mm_add_ps(ax, _mm_mul_ps(t, ex)));
        const __m128 dz = _mm_sub_ps(pz, _mm_add_ps(az, _mm_mul_ps(t, ez)));
        const __m128 squared = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz));
        const __m128 d = _mm_sqrt_ps(squared);
        const __m128 in = _mm_and_ps(inBox, _mm_cmple_ps(d, reach));
        if (_mm_movemask_ps(in) == 0) continue;
        const __m128 distance = _mm_load_ps(m.distance + e);
        const __m128 closer = _mm_and_ps(in, _mm_cmplt_ps(d, distance));
        _mm_store_ps(m.distance + e, pick(closer, d, distance));
        const __m128i nearest = _mm_load_si128(reinterpret_cast<const __m128i *>(m.nearest + e));
        const __m128i closerI = _mm_castps_si128(closer);
        _mm_store_si128(reinterpret_cast<__m128i *>(m.nearest + e),
                        _mm_or_si128(_mm_and_si128(closerI, index), _mm_andnot_si128(closerI, nearest)));
        const __m128 d2 = _mm_add_ps(squared, nine);
        const __m128 weight = _mm_div_ps(one, _mm_mul_ps(d2, d2));
        const __m128 W = _mm_load_ps(m.W + e), H = _mm_load_ps(m.H + e);
        _mm_store_ps(m.W + e, pick(in, _mm_add_ps(W, weight), W));
        _mm_store_ps(m.H + e, pick(in, _mm_add_ps(H, _mm_mul_ps(weight, _mm_add_ps(ay, _mm_mul_ps(t, rise)))), H));
        if (s.scenery) {
            const __m128 G = _mm_load_ps(m.G + e), S = _mm_load_ps(m.S + e);
            _mm_store_ps(m.G + e, pick(in, _mm_add_ps(G, weight), G));
            _mm_store_ps(m.S + e, pick(in, _mm_add_ps(S, _mm_mul_ps(weight, _mm_add_ps(ground, _mm_mul_ps(t, groundRise)))), S));
        }
    }
#else
    for (uint32_t c = c0; c <= c1; ++c) sweepVertex(s, m, row + c);
#endif
}
} // namespace

Foot footOn(float px, float pz, const Vec3 &a, const Vec3 &b) {
    const float ex = b.x - a.x, ez = b.z - a.z;
    const float t = std::clamp(((px - a.x) * ex + (pz - a.z) * ez) / std::max(ex * ex + ez * ez, 0.000001f), 0.0f, 1.0f);
    const float dx = px - (a.x + t * ex), dz = pz - (a.z + t * ez);
    return {t, std::sqrt(dx * dx + dz * dz)};
}

grid::Grid layout(const RouteShape &route, uint32_t seed, float exaggeration) {
    float minX = 3.4028235e38f, minZ = 3.4028235e38f, maxX = -3.4028235e38f, maxZ = -3.4028235e38f;
    for (const Vec3 &p : route.points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    grid::Grid g;
    g.seed = seed;
    g.exaggeration = exaggeration;
    g.relief = 70.0f * exaggeration;
    if (route.points.empty()) return g;
    const uint64_t columns = uint64_t(std::ceil((maxX - minX + 516.0f) / 9.0f)) + 1;
    const uint64_t rows = uint64_t(std::ceil((maxZ - minZ + 516.0f) / 9.0f)) + 1;
    g.origin[0] = minX - 258.0f;
    g.origin[1] = minZ - 258.0f;
    const auto flags = route::storedTiles(route.points, route.isLoop, columns, rows, g.origin[0], g.origin[1]);
    g.tiles = heightfield::Tiles::numbered(flags, columns, rows);
    return g;
}

Working positions(const grid::Grid &grid) {
    const size_t n = grid.tiles.storedVertices;
    Working w;
    w.position.assign(n, {0, 0});
    w.distance.assign(n, 300.0f);
    w.nearest.assign(n, 0);
    w.weights.assign(n, 0);
    w.heights.assign(n, 0);
    w.road.assign(n, 0);
    grid.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        w.position[e] = {grid.origin[0] + 9.0f * float(c) + grid::jitterX(grid.seed, c, r),
                         grid.origin[1] + 9.0f * float(r) + grid::jitterZ(grid.seed, c, r)};
    });
    return w;
}

void proximity(const grid::Grid &grid, const RouteShape &route, const scenery::Scenery *scenery, Working &w,
               unsigned processors) {
    const size_t n = w.position.size();
    std::vector<float> groundAt;
    if (scenery) {
        w.sceneryWeights.assign(n, 0);
        w.sceneryHeights.assign(n, 0);
        groundAt.reserve(route.points.size());
        for (const Vec3 &p : route.points) groundAt.push_back(scenery->ground(p.x, p.z).value_or(NAN));
    }
    // Each segment's box in vertices, listed with every stored tile it overlaps, in segment order.
    // A tile then sweeps its own list segment by segment over the part of the box inside it:
    // every vertex meets its segments in the same order as a sweep over the whole grid would, so
    // its sums are the same to the bit, and the tiles can go to the workers.
    struct Box {
        uint64_t c0, c1, r0, r1;
    };
    const size_t segments = route.segments(), count = route.points.size();
    std::vector<Box> boxes(segments);
    std::vector<std::vector<uint32_t>> byTile(grid.tiles.tileIndex.size());
    const uint64_t across = grid.tiles.tilesAcross;
    for (size_t i = 0; i < segments; ++i) {
        const Vec3 &a = route.from(i), &b = route.to(i);
        Box &bx = boxes[i];
        boxRange(std::min(a.x, b.x), std::max(a.x, b.x), 249.0f, grid.origin[0], grid.columns(), &bx.c0, &bx.c1);
        boxRange(std::min(a.z, b.z), std::max(a.z, b.z), 249.0f, grid.origin[1], grid.rows(), &bx.r0, &bx.r1);
        if (bx.c1 < bx.c0 || bx.r1 < bx.r0) continue;
        for (uint64_t tr = bx.r0 / 24; tr <= bx.r1 / 24; ++tr)
            for (uint64_t tc = bx.c0 / 24; tc <= bx.c1 / 24; ++tc) {
                const uint64_t k = tr * across + tc;
                if (k < byTile.size() && grid.tiles.tileIndex[k] != heightfield::kNotStored) byTile[k].push_back(uint32_t(i));
            }
    }
    parallel::map(
        grid.tiles.stored(), [&](size_t k) {
            const uint64_t tc = k % across, tr = k / across, first = uint64_t(grid.tiles.tileIndex[k]) * 576;
            TileSums sums;
            for (uint32_t local = 0; local < 576; ++local) {
                sums.px[local] = w.position[first + local][0];
                sums.pz[local] = w.position[first + local][1];
                sums.distance[local] = w.distance[first + local];
                sums.nearest[local] = int32_t(w.nearest[first + local]);
            }
            for (uint32_t i : byTile[k]) {
                const Box &bx = boxes[i];
                // The box inside this tile (and inside the raster, which the box never leaves).
                const uint64_t c0 = std::max(bx.c0, 24 * tc), c1 = std::min(bx.c1, 24 * tc + 23);
                const uint64_t r0 = std::max(bx.r0, 24 * tr), r1 = std::min(bx.r1, 24 * tr + 23);
                if (c1 < c0 || r1 < r0) continue;
                const Vec3 &a = route.from(i), &b = route.to(i);
                Segment seg {a.x, a.z, b.x - a.x, b.z - a.z, a.y, b.y - a.y, 0, 0, false, int32_t(i)};
                seg.length2 = std::max(seg.ex * seg.ex + seg.ez * seg.ez, 0.000001f);
                if (scenery) {
                    const float gA = groundAt[i], gB = groundAt[(i + 1) % count];
                    seg.scenery = std::isfinite(gA) && std::isfinite(gB);
                    seg.ground = gA, seg.groundRise = gB - gA;
                }
                for (uint64_t r = r0; r <= r1; ++r)
                    sweepRow(seg, sums, uint32_t(24 * (r - 24 * tr)), uint32_t(c0 - 24 * tc), uint32_t(c1 - 24 * tc));
            }
            for (uint32_t local = 0; local < 576; ++local) {
                const uint64_t e = first + local;
                w.distance[e] = sums.distance[local];
                w.nearest[e] = uint32_t(sums.nearest[local]);
                w.weights[e] = sums.W[local];
                w.heights[e] = sums.H[local];
                if (scenery) {
                    w.sceneryWeights[e] = sums.G[local];
                    w.sceneryHeights[e] = sums.S[local];
                }
                w.road[e] = sums.W[local] > 0 ? sums.H[local] / sums.W[local] : 0.0f;
            }
            return 0;
        },
        processors);
}

void enclosure(const grid::Grid &grid, const RouteShape &route, Working &w) {
    w.enclosed.clear();
    if (!route.isLoop || route.points.size() < 3) return;
    // Where each grid row crosses the ring: an edge touches only the rows of its own span.
    const uint64_t rows = grid.rows();
    std::vector<std::vector<float>> crossings(rows);
    for (size_t i = 0; i < route.segments(); ++i) {
        const Vec3 &a = route.from(i), &b = route.to(i);
        if (a.z == b.z) continue;
        const float lo = std::min(a.z, b.z), hi = std::max(a.z, b.z);
        const float first = std::ceil((lo - grid.origin[1]) / 9.0f), last = std::floor((hi - grid.origin[1]) / 9.0f);
        for (float rf = std::max(first, 0.0f); rf <= last && rf < float(rows); rf += 1) {
            const float z = grid.origin[1] + 9.0f * rf;
            // Half-open in z, so a row through a corner counts it once.
            if ((a.z <= z) == (b.z <= z)) continue;
            crossings[uint64_t(rf)].push_back(a.x + (z - a.z) * (b.x - a.x) / (b.z - a.z));
        }
    }
    for (auto &row : crossings) std::sort(row.begin(), row.end());
    w.enclosed.assign(w.position.size(), 0);
    grid.tiles.cells([&](uint64_t, uint64_t r, uint64_t e) {
        const auto &row = crossings[r];
        const size_t before = size_t(std::lower_bound(row.begin(), row.end(), w.position[e][0]) - row.begin());
        w.enclosed[e] = uint8_t(before & 1);
    });
}

void groundHeights(grid::Grid &grid, const Working &w, const scenery::Scenery *scenery, unsigned processors) {
    grid.vertices.assign(w.position.size(), grid::GridVertex {});
    const uint32_t seed = grid.seed;
    auto height = [&](uint64_t e) {
        const float d = w.distance[e], r = w.road[e], x = w.position[e][0], z = w.position[e][1];
        float relief;
        if (scenery) {
            float rel = 0;
            if (w.sceneryWeights[e] > 0)
                if (const auto g = scenery->ground(x, z)) rel = *g - w.sceneryHeights[e] / w.sceneryWeights[e];
            relief = rel * smoothstep01(std::clamp((d - 5.0f) / 20.0f, 0.0f, 1.0f)) * grid.exaggeration;
        } else {
            const float p = mesh::fbm(4, seed ^ 0x51u, 0.0042f * x, 0.0042f * z);
            const float a = std::pow(std::max(p - 0.28f, 0.0f) / 0.72f, 1.4f);
            const float q = mesh::fbm(3, seed ^ 0x77u, 0.022f * x, 0.022f * z);
            relief = (a * grid.relief + 9.0f * q) * smoothstep01(std::clamp((d - 8.0f) / 57.0f, 0.0f, 1.0f));
        }
        const float m = mesh::fbm(3, seed ^ 0x33u, 0.0035f * x, 0.0035f * z);
        const float half = std::clamp(150.0f + 150.0f * (m - 0.5f), 70.0f, 222.0f);
        grid::GridVertex &v = grid.vertices[e];
        v.x = x;
        v.y = relief + (r + 0.25f - 0.05f);
        v.z = z;
        // Land a loop encloses is kept as far out as the band ever reaches, so no noise-narrowed
        // stretch cuts a hole in it; a large loop keeps its open country beyond that, as before.
        v.margin = (!w.enclosed.empty() && w.enclosed[e] ? 222.0f : half) - d;
        v.road = r;
        v.routeDistance = d;
    };
    // Each vertex reads only its own working values, so the tiles go to the workers.
    const std::vector<size_t> stored = grid.tiles.stored();
    parallel::map(
        stored, [&](size_t k) {
            const uint64_t tc = k % grid.tiles.tilesAcross, tr = k / grid.tiles.tilesAcross;
            const uint64_t first = uint64_t(grid.tiles.tileIndex[k]) * 576;
            for (uint32_t i = 0; i < 576; ++i)
                if (24 * tc + i % 24 < grid.tiles.width && 24 * tr + i / 24 < grid.tiles.height) height(first + i);
            return 0;
        },
        processors);
}

} // namespace vw::terrain::surface_grid
