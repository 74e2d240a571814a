#include "terrain/SurfaceGrid.h"

#include <algorithm>
#include <cmath>

#include "route/StoredTiles.h"
#include "terrain/base/MeshPrimitives.h"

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
    return {t, std::hypot(px - (a.x + t * ex), pz - (a.z + t * ez))};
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

void proximity(const grid::Grid &grid, const RouteShape &route, const scenery::Scenery *scenery, Working &w) {
    const size_t n = w.position.size();
    std::vector<float> groundAt;
    if (scenery) {
        w.sceneryWeights.assign(n, 0);
        w.sceneryHeights.assign(n, 0);
        groundAt.reserve(route.points.size());
        for (const Vec3 &p : route.points) groundAt.push_back(scenery->ground(p.x, p.z).value_or(NAN));
    }
    const size_t count = route.points.size();
    for (size_t i = 0; i < route.segments(); ++i) {
        const Vec3 &a = route.from(i), &b = route.to(i);
        uint64_t c0, c1, r0, r1;
        boxRange(std::min(a.x, b.x), std::max(a.x, b.x), 249.0f, grid.origin[0], grid.columns(), &c0, &c1);
        boxRange(std::min(a.z, b.z), std::max(a.z, b.z), 249.0f, grid.origin[1], grid.rows(), &r0, &r1);
        const float gA = scenery ? groundAt[i] : NAN, gB = scenery ? groundAt[(i + 1) % count] : NAN;
        const bool bothGround = std::isfinite(gA) && std::isfinite(gB);
        for (uint64_t r = r0; r <= r1; ++r)
            for (uint64_t c = c0; c <= c1; ++c) {
                uint64_t e;
                if (!grid.tiles.entryOf(c, r, &e)) continue;
                const Foot f = footOn(w.position[e][0], w.position[e][1], a, b);
                if (f.distance > 249.0f) continue;
                if (f.distance < w.distance[e]) {
                    w.distance[e] = f.distance;
                    w.nearest[e] = uint32_t(i);
                }
                const float d2 = f.distance * f.distance + 9.0f;
                const float weight = 1.0f / (d2 * d2);
                w.weights[e] += weight;
                w.heights[e] += weight * (a.y + f.t * (b.y - a.y));
                if (scenery && bothGround) {
                    w.sceneryWeights[e] += weight;
                    w.sceneryHeights[e] += weight * (gA + f.t * (gB - gA));
                }
            }
    }
    for (size_t e = 0; e < n; ++e) w.road[e] = w.weights[e] > 0 ? w.heights[e] / w.weights[e] : 0.0f;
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
        v.margin = half - d;
        v.road = r;
        v.routeDistance = d;
    });
}

} // namespace vw::terrain::surface_grid
