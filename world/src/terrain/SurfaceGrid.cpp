#include "terrain/SurfaceGrid.h"

#include <algorithm>
#include <cmath>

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
    // A tile then walks its own list vertex by vertex: every vertex meets its segments in the same
    // order as a sweep segment by segment would, so its sums are the same to the bit, and the
    // tiles can go to the workers.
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
    std::vector<size_t> stored;
    for (size_t k = 0; k < byTile.size(); ++k)
        if (grid.tiles.tileIndex[k] != heightfield::kNotStored) stored.push_back(k);
    parallel::map(stored, [&](size_t k) {
        const uint64_t tc = k % across, tr = k / across, first = uint64_t(grid.tiles.tileIndex[k]) * 576;
        for (uint32_t local = 0; local < 576; ++local) {
            const uint64_t c = 24 * tc + local % 24, r = 24 * tr + local / 24, e = first + local;
            if (c >= grid.columns() || r >= grid.rows()) continue;
            const float px = w.position[e][0], pz = w.position[e][1];
            float distance = w.distance[e], W = 0, H = 0, G = 0, S = 0;
            uint32_t nearest = w.nearest[e];
            for (uint32_t i : byTile[k]) {
                const Box &bx = boxes[i];
                if (c < bx.c0 || c > bx.c1 || r < bx.r0 || r > bx.r1) continue;
                const Vec3 &a = route.from(i), &b = route.to(i);
                const float ex = b.x - a.x, ez = b.z - a.z;
                const float t = std::clamp(((px - a.x) * ex + (pz - a.z) * ez) / std::max(ex * ex + ez * ez, 0.000001f), 0.0f, 1.0f);
                const float dx = px - (a.x + t * ex), dz = pz - (a.z + t * ez);
                const float squared = dx * dx + dz * dz;
                const float d = std::sqrt(squared);
                if (d > 249.0f) continue;
                if (d < distance) {
                    distance = d;
                    nearest = i;
                }
                const float d2 = squared + 9.0f;
                const float weight = 1.0f / (d2 * d2);
                W += weight;
                H += weight * (a.y + t * (b.y - a.y));
                if (scenery) {
                    const float gA = groundAt[i], gB = groundAt[(i + 1) % count];
                    if (std::isfinite(gA) && std::isfinite(gB)) {
                        G += weight;
                        S += weight * (gA + t * (gB - gA));
                    }
                }
            }
            w.distance[e] = distance;
            w.nearest[e] = nearest;
            w.weights[e] = W;
            w.heights[e] = H;
            if (scenery) {
                w.sceneryWeights[e] = G;
                w.sceneryHeights[e] = S;
            }
            w.road[e] = W > 0 ? H / W : 0.0f;
        }
        return 0;
    }, processors);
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

void groundHeights(grid::Grid &grid, const Working &w, const scenery::Scenery *scenery) {
    grid.vertices.assign(w.position.size(), grid::GridVertex {});
    const uint32_t seed = grid.seed;
    grid.tiles.cells([&](uint64_t, uint64_t, uint64_t e) {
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
    });
}

} // namespace vw::terrain::surface_grid
