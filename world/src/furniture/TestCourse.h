#pragma once
// Small courses for the tests of the world's build (furniture, fields, terrain): straight or bent
// routes with climbs, flat ground under them, a village by the road and a budget that holds
// nothing back.
#include <cmath>
#include <utility>
#include <variant>
#include <vector>

#include "course/Scenery.h"
#include "route/Route.h"
#include "terrain/Budget.h"
#include "terrain/base/Grid.h"
#include "terrain/base/RoadLines.h"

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

// Open flat country at height 0: 96 × 96 stored vertices 9 m apart from (0, 0), jittered, every
// vertex `distance` from the route.
inline grid::Grid openCountry(float distance) {
    grid::Grid g;
    g.tiles = heightfield::Tiles::numbered(std::vector<uint8_t>(16, 1), 96, 96);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        v.x = 9.0f * float(c) + grid::jitterX(g.seed, c, r);
        v.z = 9.0f * float(r) + grid::jitterZ(g.seed, c, r);
        v.margin = 100;
        v.routeDistance = distance;
    });
    return g;
}

// 30 × 30 stored vertices of 9 m from (0, 0), the road along z = 100 in the road lines and in
// every vertex's route distance; flat unless `rise` lifts it by that much per metre east.
inline grid::Grid roadAlongZ100(float margin = 100, float light = 1, float rise = 0) {
    grid::Grid g;
    g.tiles = heightfield::Tiles::numbered({1, 1, 1, 1}, 30, 30);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        v.x = 9.0f * float(c), v.z = 9.0f * float(r), v.y = rise * v.x;
        v.margin = margin;
        v.light = light;
        v.routeDistance = std::fabs(v.z - 100);
    });
    g.roadLines = road_lines::RoadLines::build({{0, 0, 100}, {261, 0, 100}}, {0, 261}, false, {});
    return g;
}

// A prepared route due north from (46, 14) at 100 m, `points` points 10 m apart.
inline route::Route straightNorth(int points = 21) {
    route::RouteInput in;
    for (int i = 0; i < points; ++i) in.points.push_back({46 + i * 10 / 111194.9266, 14, 100});
    return std::get<route::Route>(route::Route::prepareRound(in, {}));
}

// A budget with none in force: every tree at no tier, every building kept whole and a candidate.
inline budget::Budget noBudget(const scenery::SceneryData &d) {
    budget::Budget b;
    b.trees.assign(d.trees.size(), 0);
    b.buildings.assign(d.buildings.size(), {1, 1});
    return b;
}

// Flat real ground of class `cls` in 10 m cells over x 0..600, z −200..200, anchored at (46, 14).
inline scenery::SceneryData flatScenery(uint8_t cls = 0) {
    scenery::SceneryData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.origin = {0, -200};
    d.cell = 10;
    d.columns = 60, d.rows = 40, d.tile = 60;
    d.tiles[{0, 0}] = 0;
    d.heights.assign(60 * 60, 0);
    d.cover.assign(60 * 60, cls);
    return d;
}

// Flat ground at height 0 in 4 m cells over x and z from -400, 350 by 200 cells in 28 tiles of 50
// by 50: cover class `cover(column, north)` in each cell, north being z < 0.
template <class Cover> scenery::SceneryData flatCoverGrid(Cover cover) {
    scenery::SceneryData d;
    d.origin = {-400, -400};
    d.cell = 4, d.columns = 350, d.rows = 200, d.tile = 50;
    for (uint32_t tr = 0; tr < 4; ++tr)
        for (uint32_t tc = 0; tc < 7; ++tc) d.tiles[{tc, tr}] = uint64_t(tr * 7 + tc) * 2500;
    d.cover.resize(28 * 2500);
    d.heights.assign(28 * 2500, 0);
    for (uint32_t r = 0; r < 200; ++r)
        for (uint32_t c = 0; c < 350; ++c) d.cover[*d.slot(c, r)] = cover(c, -400 + 4.0f * float(r) < 0);
    return d;
}

// That ground by the road east from the origin: a roundabout of radius 12 on the road at
// x = 300, a village street coming south onto the road at x = 150 and a gravel track beside it.
inline scenery::SceneryData village() {
    scenery::SceneryData d = flatScenery();
    scenery::Street ring;
    ring.ring = true;
    ring.width = 7;
    for (int k = 0; k <= 24; ++k) {
        const float t = 6.2831855f * float(k % 24) / 24;
        ring.points.push_back({300 + 12 * std::cos(t), 12 * std::sin(t)});
    }
    d.streets.push_back(ring);
    scenery::Street street;
    street.width = 5;
    street.points = {{150, -90}, {152, -40}, {150, -1}};
    d.streets.push_back(street);
    scenery::Street track;
    track.kind = 1;
    track.width = 3;
    track.points = {{200, -150}, {260, -120}, {320, -140}};
    d.streets.push_back(track);
    return d;
}

} // namespace vw::terrain::test_course
