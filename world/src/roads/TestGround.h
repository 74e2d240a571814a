#pragma once
// Small built grounds for the tests of the street and roundabout builders: a plane of stored
// tiles, a route of straight or listed points and the road lines over both.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "roads/Ground.h"
#include "route/Route.h"
#include "terrain/base/Grid.h"
#include "terrain/base/RoadLines.h"

namespace vw::roads::test_ground {

struct TestGround {
    terrain::grid::Grid grid;
    route::Route route;
    std::vector<route::Ring> rings;
    terrain::road_lines::RoadLines lines;
    std::vector<Island> islands;

    Ground ground() const { return {grid, lines, islands}; }

    // tilesX × tilesZ stored tiles from `origin`, every vertex at height(x, z), margin 50, in sun.
    static std::unique_ptr<TestGround> plane(uint32_t tilesX, uint32_t tilesZ, float originX, float originZ,
                                             std::function<float(float, float)> height) {
        auto t = std::make_unique<TestGround>();
        terrain::grid::Grid &g = t->grid;
        g.origin[0] = originX;
        g.origin[1] = originZ;
        g.tiles = terrain::heightfield::Tiles::numbered(std::vector<uint8_t>(size_t(tilesX) * tilesZ, 1), 24ull * tilesX,
                                                        24ull * tilesZ);
        g.vertices.resize(g.tiles.storedVertices);
        g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
            terrain::grid::GridVertex &v = g.vertices[e];
            v.x = originX + 9.0f * float(c) + terrain::grid::jitterX(g.seed, c, r);
            v.z = originZ + 9.0f * float(r) + terrain::grid::jitterZ(g.seed, c, r);
            v.y = height(v.x, v.z);
            v.margin = 50;
            v.light = 1;
            v.routeDistance = 300;
        });
        return t;
    }

    // The route through `points` (x, y, z), with its distances, then the road lines with `rings`.
    void setRoute(std::vector<Vec3> points, bool loop = false) {
        route.points = std::move(points);
        route.isLoop = loop;
        route.distances.clear();
        float d = 0;
        for (size_t i = 0; i < route.points.size(); ++i) {
            if (i > 0) d += std::hypot(route.points[i].x - route.points[i - 1].x, route.points[i].z - route.points[i - 1].z);
            route.distances.push_back(d);
        }
        route.length = d;
        lines = terrain::road_lines::RoadLines::build(route, &rings);
    }

    // A straight route along x at z = `z`, 2 m steps from x0 to x1, at height `y`.
    void straightRoute(float x0, float x1, float z, float y) {
        std::vector<Vec3> p;
        for (float x = x0; x <= x1 + 1e-3f; x += 2) p.push_back({x, y, z});
        setRoute(std::move(p));
    }
};

} // namespace vw::roads::test_ground
