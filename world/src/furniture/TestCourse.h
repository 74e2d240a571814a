#pragma once
// Small courses for the furniture's tests: straight or bent routes with climbs, and flat ground
// under them.
#include <cmath>
#include <utility>
#include <vector>

#include "route/Route.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::test_course {

// A route through `points` with its distances and length; climbs as given.
inline route::Route routeThrough(std::vector<Vec3> points, bool loop = false, std::vector<route::Span> climbs = {}) {
    route::Route r;
    r.points = std::move(points);
    r.isLoop = loop;
    r.distances.assign(r.points.size(), 0);
    for (size_t i = 1; i < r.points.size(); ++i)
        r.distances[i] = r.distances[i - 1] + std::hypot(r.points[i].x - r.points[i - 1].x, r.points[i].z - r.points[i - 1].z);
    r.grades.assign(r.points.size(), 0);
    r.length = r.distances.back() +
               (loop ? std::hypot(r.points.back().x - r.points[0].x, r.points.back().z - r.points[0].z) : 0.0f);
    r.climbs = std::move(climbs);
    return r;
}

// Due east from the origin, `length` metres at height `y`, a point every 2 m.
inline route::Route eastward(float length, float y = 0, std::vector<route::Span> climbs = {}) {
    std::vector<Vec3> pts;
    for (float x = 0; x <= length; x += 2) pts.push_back({x, y, 0});
    return routeThrough(std::move(pts), false, std::move(climbs));
}

// Flat ground at height `y` over x in [-216, 216 (tiles - 1)] and z in [-108, 108], every
// vertex with the given light.
inline grid::Grid flatGround(uint64_t tiles, float y, float light = 1) {
    grid::Grid g;
    g.origin[0] = -216, g.origin[1] = -108;
    g.tiles = heightfield::Tiles::numbered(std::vector<uint8_t>(tiles, 1), 24 * tiles, 24);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        v.x = g.origin[0] + 9.0f * float(c) + grid::jitterX(g.seed, c, r);
        v.z = g.origin[1] + 9.0f * float(r) + grid::jitterZ(g.seed, c, r);
        v.y = y;
        v.margin = 100;
        v.light = light;
        v.routeDistance = 0;
    });
    return g;
}

} // namespace vw::terrain::test_course
