#include "terrain/BuildParts.h"
#include "terrain/Hairpins.h"
#include "terrain/SurfaceGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "furniture/TestCourse.h"

using namespace vw;
using namespace vw::terrain;

namespace {

// The stored entry nearest to a world point.
uint64_t entryNear(const grid::Grid &g, float x, float z) {
    uint64_t e = 0;
    EXPECT_TRUE(g.tiles.entryOf(uint64_t(std::lround((x - g.origin[0]) / 9)), uint64_t(std::lround((z - g.origin[1]) / 9)), &e));
    return e;
}

TEST(GridPreparation, RasterOfAStraightKilometre) {
    const route::Route r = test_course::routeThrough({{0, 0, 0}, {1000, 0, 0}});
    const grid::Grid g = surface_grid::layout({r.points, false}, 7, 1.5f);
    EXPECT_EQ(g.columns(), 170u); // ceil(1516 / 9) + 1
    EXPECT_EQ(g.rows(), 59u);     // ceil(516 / 9) + 1
    EXPECT_EQ(g.origin[0], -258.0f);
    EXPECT_EQ(g.origin[1], -258.0f);
    EXPECT_EQ(g.tiles.tilesAcross, 8u);
    EXPECT_EQ(g.relief, 105.0f);
    EXPECT_EQ(g.tiles.storedVertices, 8u * 3 * 576);
}

TEST(GridPreparation, NearestSegmentDistanceAndRoadHeight) {
    const route::Route r = test_course::routeThrough({{0, 10, 0}, {100, 10, 0}, {200, 30, 0}});
    const surface_grid::RouteShape shape {r.points, false};
    const grid::Grid g = surface_grid::layout(shape, 7, 1);
    surface_grid::Working w = surface_grid::positions(g);
    // One vertex set exactly beside the joint, as near the first segment as the second; one
    // straight over the first segment's middle; one beyond every segment's reach.
    const uint64_t tie = entryNear(g, 100, 40), over = entryNear(g, 150, 0), far = entryNear(g, 450, 250);
    w.position[tie] = {100, 40};
    w.position[over] = {150, 0};
    w.position[far] = {470, 260};
    surface_grid::proximity(g, shape, nullptr, w);
    EXPECT_EQ(w.nearest[tie], 0u); // ties keep the earlier segment
    EXPECT_FLOAT_EQ(w.distance[tie], 40);
    EXPECT_FLOAT_EQ(w.distance[over], 0);
    // Over the rising stretch's middle (20 m) the blend leans to it; the level one 50 m off pulls
    // it down a little.
    EXPECT_LT(w.road[over], 20.0f);
    EXPECT_GT(w.road[over], 19.9f);
    EXPECT_EQ(w.distance[far], 300);
    EXPECT_EQ(w.nearest[far], 0u);
    EXPECT_EQ(w.road[far], 0);
}

TEST(GridPreparation, GroundFarFromTheRouteIsTheOpenCountryOfTheGrid) {
    const route::Route r = test_course::routeThrough({{0, 0, 0}, {1000, 40, 0}});
    const surface_grid::RouteShape shape {r.points, false};
    grid::Grid g = surface_grid::layout(shape, 7, 1);
    surface_grid::Working w = surface_grid::positions(g);
    surface_grid::proximity(g, shape, nullptr, w);
    surface_grid::groundHeights(g, w, nullptr);
    size_t far = 0, onRoad = 0;
    g.tiles.cells([&](uint64_t c, uint64_t row, uint64_t e) {
        const grid::GridVertex &v = g.vertices[e];
        if (v.routeDistance == 300) {
            // Full relief, and the same bits the grid makes up where no tile is stored.
            grid::Grid open = g;
            open.tiles.tileIndex.assign(open.tiles.tileIndex.size(), heightfield::kNotStored);
            const grid::GridVertex made = open.at(c, row);
            EXPECT_EQ(std::memcmp(&made, &v, sizeof v), 0) << c << "," << row;
            EXPECT_LT(v.margin, 0);
            ++far;
        }
        if (v.routeDistance < 1) {
            // On the road the relief has not begun: 0.2 m above the road bed.
            EXPECT_NEAR(v.y, v.road + 0.2f, 1e-4f);
            ++onRoad;
        }
        if (far > 3) return;
    });
    EXPECT_GT(far, 0u);
    EXPECT_GT(onRoad, 0u);
}

// Whether (x, z) lies inside the ring of points, by crossings.
bool insideRing(const std::vector<Vec3> &ring, float x, float z) {
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if ((ring[i].z > z) != (ring[j].z > z) &&
            x < ring[j].x + (z - ring[j].z) * (ring[i].x - ring[j].x) / (ring[i].z - ring[j].z))
            in = !in;
    return in;
}

// A town circuit's inside lies up to 150 m from its road, a round loop's up to 200 m: farther than
// the band reaches in places, which left holes in the ground inside the loop.
TEST(GridPreparation, TheLandALoopEnclosesHasNoHoles) {
    std::vector<Vec3> circuit, round;
    for (int i = 0; i < 90; ++i) circuit.push_back({-10.0f * float(i), 0, 0});
    for (int i = 0; i < 30; ++i) circuit.push_back({-900, 0, -10.0f * float(i)});
    for (int i = 0; i < 90; ++i) circuit.push_back({-900 + 10.0f * float(i), 0, -300});
    for (int i = 0; i < 30; ++i) circuit.push_back({0, 0, -300 + 10.0f * float(i)});
    for (int i = 0; i < 64; ++i) {
        const float a = 6.2831853f * float(i) / 64;
        round.push_back({200 * std::cos(a), 0, 200 * std::sin(a)});
    }
    for (const auto *ring : {&circuit, &round}) {
        SCOPED_TRACE(ring == &circuit ? "town circuit" : "round loop");
        for (const bool loop : {true, false}) {
            const route::Route r = test_course::routeThrough(*ring, loop);
            const surface_grid::RouteShape shape {r.points, loop};
            grid::Grid g = surface_grid::layout(shape, 7, 1);
            surface_grid::Working w = surface_grid::positions(g);
            surface_grid::proximity(g, shape, nullptr, w);
            surface_grid::enclosure(g, shape, w);
            surface_grid::groundHeights(g, w, nullptr);
            size_t inside = 0, holes = 0, outsideCut = 0;
            g.tiles.cells([&](uint64_t, uint64_t, uint64_t e) {
                const grid::GridVertex &v = g.vertices[e];
                if (v.routeDistance < 10) return; // within the jitter of the road
                if (insideRing(*ring, v.x, v.z)) {
                    ++inside;
                    holes += v.margin < 0;
                } else {
                    outsideCut += v.margin < 0;
                }
            });
            EXPECT_GT(inside, 500u);
            if (loop)
                EXPECT_EQ(holes, 0u) << "of " << inside << " vertices inside the loop";
            else
                EXPECT_GT(holes, 0u) << "an open route's far side has its edge";
            EXPECT_GT(outsideCut, 0u) << "the land around keeps its ragged edge";
        }
    }
}

TEST(GridPreparation, SceneryReliefFollowsTheRealGround) {
    // A scenery raster of 10 m cells over x 0..200, z −100..100, rising 1 m per 10 m northward
    // (towards −z), with a hole at its south-east corner.
    scenery::SceneryData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.origin = {0, -100};
    d.cell = 10;
    d.columns = 20, d.rows = 20, d.tile = 20;
    d.base = 0, d.step = 1;
    d.tiles[{0, 0}] = 0;
    d.heights.resize(400);
    d.cover.resize(400);
    for (uint32_t r = 0; r < 20; ++r)
        for (uint32_t c = 0; c < 20; ++c) d.heights[r * 20 + c] = int16_t(20 - r);
    d.heights[19 * 20 + 19] = scenery::kNoHeight;
    const scenery::Scenery s(d, 46, 14);
    const route::Route r = test_course::routeThrough({{20, 0, 0}, {180, 0, 0}});
    const surface_grid::RouteShape shape {r.points, false};
    grid::Grid g = surface_grid::layout(shape, 7, 2);
    surface_grid::Working w = surface_grid::positions(g);
    const uint64_t north = entryNear(g, 100, -50), hole = entryNear(g, 190, 95), off = entryNear(g, 100, -150);
    w.position[north] = {100, -50};
    w.position[hole] = {198, 98};
    w.position[off] = {100, -150};
    surface_grid::proximity(g, shape, &s, w);
    surface_grid::groundHeights(g, w, &s);
    // 50 m north of the road the real ground stands 5 m higher; doubled by the exaggeration.
    const float below = *s.ground(100, 0);
    EXPECT_NEAR(g.vertices[north].y - g.vertices[north].road, 2 * (*s.ground(100, -50) - below) + 0.2f, 1e-3f);
    EXPECT_NEAR(*s.ground(100, -50) - below, 5, 1e-4f);
    // Where the scenery has no ground the vertex gets no relief but keeps its road height.
    EXPECT_FLOAT_EQ(g.vertices[hole].y, g.vertices[hole].road + 0.2f);
    EXPECT_FLOAT_EQ(g.vertices[off].y, g.vertices[off].road + 0.2f);
}

// Two level stretches 30 m apart, 10 m different in height, joined by a bend at x = 400.
route::Route hairpin(float upper = 10) {
    return test_course::routeThrough({{0, 0, 0}, {400, 0, 0}, {430, upper / 2, 15}, {400, upper, 30}, {0, upper, 30}});
}

TEST(Hairpins, TheRoadBetweenTwoStretchesClimbsFromOneToTheOther) {
    const route::Route r = hairpin();
    const surface_grid::RouteShape shape {r.points, false};
    const grid::Grid g = surface_grid::layout(shape, 7, 1);
    surface_grid::Working w = surface_grid::positions(g);
    // 10 m from the upper stretch (its nearest road) and 20 m from the lower one.
    const uint64_t between = entryNear(g, 200, 20), lowerSide = entryNear(g, 200, 14);
    w.position[between] = {200, 20};
    w.position[lowerSide] = {200, 14};
    surface_grid::proximity(g, shape, nullptr, w);
    const float blended = w.road[between];
    EXPECT_GT(blended, 5.0f); // the plain blend sits between the two roads
    const uint64_t count = hairpins::blend(g, shape, {r.distances, r.length}, w);
    EXPECT_GT(count, 0u);
    // Reach min(max(10 / 0.35, 18), 45) = 28.57 m: 20 m lies inside its inner 20.57 m, so the
    // weight is full and the target is lower + smoothstep(5 / 11) × 10.
    const float s = 5.0f / 11.0f;
    EXPECT_NEAR(w.road[between], s * s * (3 - 2 * s) * 10, 1e-4f);
    // 14 m from the lower road (within 15 m) and 16 m from the upper: at full weight, the lower
    // road's height.
    EXPECT_NEAR(w.road[lowerSide], 0, 1e-4f);
    // With 20 m between the roads the reach is 45 m: 3 m from the upper road and 27 m from the
    // lower, full weight gives the upper road's height.
    const route::Route steep = hairpin(20);
    const surface_grid::RouteShape steepShape {steep.points, false};
    const grid::Grid sg = surface_grid::layout(steepShape, 7, 1);
    surface_grid::Working sw = surface_grid::positions(sg);
    const uint64_t upperSide = entryNear(sg, 200, 27);
    sw.position[upperSide] = {200, 27};
    surface_grid::proximity(sg, steepShape, nullptr, sw);
    hairpins::blend(sg, steepShape, {steep.distances, steep.length}, sw);
    EXPECT_NEAR(sw.road[upperSide], 20, 1e-4f);
}

TEST(Hairpins, LevelOrSameStretchRoadsAreLeftAlone) {
    // All at one height: no weight anywhere.
    for (bool loop : {false, true}) {
        const route::Route flat = hairpin(0);
        const route::Route r = test_course::routeThrough(flat.points, loop);
        const surface_grid::RouteShape shape {r.points, loop};
        const grid::Grid g = surface_grid::layout(shape, 7, 1);
        surface_grid::Working w = surface_grid::positions(g);
        surface_grid::proximity(g, shape, nullptr, w);
        const std::vector<float> before = w.road;
        EXPECT_EQ(hairpins::blend(g, shape, {r.distances, r.length}, w), 0u);
        EXPECT_EQ(w.road, before);
    }
    // A steep right-angle bend in 2 m steps, climbing 15 %: the two legs near the corner are one
    // stretch of road, never each other's hairpin.
    std::vector<Vec3> corner;
    float y = 0;
    for (int i = 0; i < 20; ++i, y += 0.3f) corner.push_back({2.0f * float(i), y, 0});
    for (int k = 0; k <= 8; ++k, y += 0.3f) {
        const float a = -1.5707964f + 1.5707964f * float(k) / 8;
        corner.push_back({38 + 10 * std::cos(a), y, 10 + 10 * std::sin(a)});
    }
    for (int i = 1; i <= 20; ++i, y += 0.3f) corner.push_back({48, y, 10 + 2.0f * float(i)});
    const route::Route bend = test_course::routeThrough(corner);
    const surface_grid::RouteShape shape {bend.points, false};
    const grid::Grid g = surface_grid::layout(shape, 7, 1);
    surface_grid::Working w = surface_grid::positions(g);
    surface_grid::proximity(g, shape, nullptr, w);
    EXPECT_EQ(hairpins::blend(g, shape, {bend.distances, bend.length}, w), 0u);
    // The start and end of a loop meet through its closure: no hairpin either.
    // A 100 m square in 2 m steps that starts halfway along its south side, climbing 10 % to 20 m
    // and back: beside the start the road's two ends differ by metres, and only the route's
    // closure tells that they are one stretch.
    std::vector<Vec3> square;
    for (int i = 0; i < 200; ++i) {
        const float d = 2.0f * float(i), y = 20 * (1 - std::fabs(d - 200) / 200);
        const float u = std::fmod(d + 50, 400.0f);
        if (u < 100) square.push_back({u, y, 0});
        else if (u < 200) square.push_back({100, y, u - 100});
        else if (u < 300) square.push_back({300 - u, y, 100});
        else square.push_back({0, y, 400 - u});
    }
    const route::Route ring = test_course::routeThrough(square, true);
    const surface_grid::RouteShape ringShape {ring.points, true};
    const grid::Grid rg = surface_grid::layout(ringShape, 7, 1);
    surface_grid::Working rw = surface_grid::positions(rg);
    surface_grid::proximity(rg, ringShape, nullptr, rw);
    surface_grid::Working unclosed = rw;
    EXPECT_EQ(hairpins::blend(rg, ringShape, {ring.distances, ring.length}, rw), 0u);
    // Measured without the closure (a length far beyond the loop's), the ends would count.
    EXPECT_GT(hairpins::blend(rg, ringShape, {ring.distances, 1e9f}, unclosed), 0u);
}

TEST(Hairpins, ASharedOutAndBackStretchIsOneRoad) {
    // 600 m out climbing 1 %, then straight back over the same road at the same heights.
    std::vector<Vec3> p;
    for (int i = 0; i <= 300; ++i) p.push_back({2.0f * float(i), 0.02f * float(i), 0});
    for (int i = 299; i >= 0; --i) p.push_back({2.0f * float(i), 0.02f * float(i), 0});
    const route::Route r = test_course::routeThrough(p);
    const surface_grid::RouteShape shape {r.points, false};
    const grid::Grid g = surface_grid::layout(shape, 7, 1);
    surface_grid::Working w = surface_grid::positions(g);
    surface_grid::proximity(g, shape, nullptr, w);
    const std::vector<float> before = w.road;
    EXPECT_EQ(hairpins::blend(g, shape, {r.distances, r.length}, w), 0u);
    EXPECT_EQ(w.road, before);
    // The blend of the two passes is the road's own height beside it.
    const uint64_t beside = entryNear(g, 300, 9);
    EXPECT_NEAR(w.road[beside], 0.02f * (w.position[beside][0] / 2), 0.05f);
}

// An out-and-back with a hairpin: out along z = 0 climbing, a bend, back 40 m away 12 m higher.
route::Route testCourse() {
    std::vector<Vec3> p;
    for (int i = 0; i <= 40; ++i) p.push_back({float(i) * 25, float(i) * 0.1f, 30 * std::sin(float(i) * 0.2f)});
    p.push_back({1030, 8, 60});
    for (int i = 40; i >= 0; --i) p.push_back({float(i) * 25, 16 + float(40 - i) * 0.05f, 40 + 30 * std::sin(float(i) * 0.2f)});
    return test_course::routeThrough(p);
}

template <class T> bool sameBytes(const std::vector<T> &a, const std::vector<T> &b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The proximity as a plain sweep: segment after segment over its box, vertex by vertex.
surface_grid::Working sweptOneByOne(const grid::Grid &g, const surface_grid::RouteShape &route, const scenery::Scenery *s,
                                    surface_grid::Working w) {
    w.sceneryWeights.assign(w.position.size(), 0);
    w.sceneryHeights.assign(w.position.size(), 0);
    for (size_t i = 0; i < route.segments(); ++i) {
        const Vec3 &a = route.from(i), &b = route.to(i);
        const int64_t c0 = std::max<int64_t>(int64_t(std::floor((std::min(a.x, b.x) - 249 - g.origin[0]) / 9)), 0);
        const int64_t c1 = std::min<int64_t>(int64_t(std::ceil((std::max(a.x, b.x) + 249 - g.origin[0]) / 9)), int64_t(g.columns()) - 1);
        const int64_t r0 = std::max<int64_t>(int64_t(std::floor((std::min(a.z, b.z) - 249 - g.origin[1]) / 9)), 0);
        const int64_t r1 = std::min<int64_t>(int64_t(std::ceil((std::max(a.z, b.z) + 249 - g.origin[1]) / 9)), int64_t(g.rows()) - 1);
        const float gA = s ? s->ground(a.x, a.z).value_or(NAN) : NAN, gB = s ? s->ground(b.x, b.z).value_or(NAN) : NAN;
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c) {
                uint64_t e;
                if (!g.tiles.entryOf(uint64_t(c), uint64_t(r), &e)) continue;
                const float px = w.position[e][0], pz = w.position[e][1];
                const float ex = b.x - a.x, ez = b.z - a.z;
                const float t = std::clamp(((px - a.x) * ex + (pz - a.z) * ez) / std::max(ex * ex + ez * ez, 0.000001f), 0.0f, 1.0f);
                const float dx = px - (a.x + t * ex), dz = pz - (a.z + t * ez);
                const float squared = dx * dx + dz * dz, d = std::sqrt(squared);
                if (d > 249) continue;
                if (d < w.distance[e]) w.distance[e] = d, w.nearest[e] = uint32_t(i);
                const float weight = 1.0f / ((squared + 9) * (squared + 9));
                w.weights[e] += weight;
                w.heights[e] += weight * (a.y + t * (b.y - a.y));
                if (std::isfinite(gA) && std::isfinite(gB)) {
                    w.sceneryWeights[e] += weight;
                    w.sceneryHeights[e] += weight * (gA + t * (gB - gA));
                }
            }
    }
    for (size_t e = 0; e < w.position.size(); ++e) w.road[e] = w.weights[e] > 0 ? w.heights[e] / w.weights[e] : 0.0f;
    return w;
}

TEST(GridPreparation, TheProximityOfEveryVertexIsThatOfAPlainSweepToTheBit) {
    // A looped course that winds back on itself in steps of 3 to 14 m, with a point repeated (a
    // segment of no length), over a scenery raster that covers only part of it and has holes
    // under some route points, so that segments with and without scenery ground interleave.
    std::vector<Vec3> points;
    for (int i = 0; i < 400; ++i) {
        const float a = float(i) * 0.0157f;
        const float radius = 600 + 180 * std::sin(5 * a);
        points.push_back({radius * std::cos(a), 40 + 25 * std::sin(3 * a), 0.7f * radius * std::sin(a)});
        if (i == 123) points.push_back(points.back());
    }
    scenery::SceneryData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.origin = {-400, -500};
    d.cell = 10, d.columns = 100, d.rows = 100, d.tile = 100, d.base = 0, d.step = 0.5f;
    d.tiles[{0, 0}] = 0;
    d.heights.resize(10000);
    d.cover.resize(10000);
    for (uint32_t r = 0; r < 100; ++r)
        for (uint32_t c = 0; c < 100; ++c)
            d.heights[r * 100 + c] = (c / 7 + r / 5) % 9 == 0 ? scenery::kNoHeight : int16_t((c * 7 + r * 3) % 200);
    const scenery::Scenery s(d, 46, 14);
    const route::Route r = test_course::routeThrough(points, true);
    const surface_grid::RouteShape shape {r.points, true};
    const grid::Grid g = surface_grid::layout(shape, 5, 1);
    for (const scenery::Scenery *sc : {static_cast<const scenery::Scenery *>(nullptr), &s}) {
        const surface_grid::Working plain = sweptOneByOne(g, shape, sc, surface_grid::positions(g));
        size_t withScenery = 0, unreached = 0;
        for (unsigned workers : {1u, 8u}) {
            surface_grid::Working w = surface_grid::positions(g);
            surface_grid::proximity(g, shape, sc, w, workers);
            EXPECT_TRUE(sameBytes(w.distance, plain.distance)) << workers;
            EXPECT_TRUE(sameBytes(w.nearest, plain.nearest)) << workers;
            EXPECT_TRUE(sameBytes(w.weights, plain.weights)) << workers;
            EXPECT_TRUE(sameBytes(w.heights, plain.heights)) << workers;
            EXPECT_TRUE(sameBytes(w.road, plain.road)) << workers;
            if (sc) {
                EXPECT_TRUE(sameBytes(w.sceneryWeights, plain.sceneryWeights)) << workers;
                EXPECT_TRUE(sameBytes(w.sceneryHeights, plain.sceneryHeights)) << workers;
            }
            withScenery = size_t(std::count_if(w.sceneryWeights.begin(), w.sceneryWeights.end(), [](float v) { return v > 0; }));
            unreached = size_t(std::count(w.distance.begin(), w.distance.end(), 300.0f));
        }
        // The case covers what it means to: scenery under part of the course, land out of reach.
        if (sc) {
            EXPECT_GT(withScenery, 1000u);
            EXPECT_LT(withScenery, g.tiles.storedVertices / 2);
        }
        EXPECT_GT(unreached, 100u);
    }
}

TEST(GridPreparation, AVertexOutsideASegmentsBoxIsNotReachedByIt) {
    // The box of the segment from x 0 to 100 ends at column ceil((100 + 249 + 258) / 9) = 68; a
    // vertex of column 69 moved to 245 m beyond its end lies within reach but outside the box.
    const route::Route r = test_course::routeThrough({{0, 0, 0}, {100, 0, 0}});
    const surface_grid::RouteShape shape {r.points, false};
    const grid::Grid g = surface_grid::layout(shape, 7, 1);
    surface_grid::Working w = surface_grid::positions(g);
    const uint64_t outside = entryNear(g, -258 + 9 * 69, 0), inside = entryNear(g, -258 + 9 * 68, 9);
    w.position[outside] = {345, 0};
    w.position[inside] = {344, 9};
    const surface_grid::Working plain = sweptOneByOne(g, shape, nullptr, w);
    surface_grid::proximity(g, shape, nullptr, w);
    EXPECT_EQ(w.distance[outside], 300);
    EXPECT_EQ(w.road[outside], 0);
    EXPECT_NEAR(w.distance[inside], std::hypot(244.0f, 9.0f), 1e-3f);
    EXPECT_TRUE(sameBytes(w.weights, plain.weights));
}

TEST(TerrainBuild, TheGroundTilesMergeInTileOrderAndLaterStagesStayEmpty) {
    Params params;
    params.look = look::Look::builtIn(false);
    const Parts parts = buildParts(testCourse(), params, nullptr, 1);
    ASSERT_FALSE(parts.vertices.empty());
    // One chunk per tile with ground, in order, each over its own run; the sources mark the
    // ground and, after it, where the woods of the tile begin.
    ASSERT_FALSE(parts.chunks.empty());
    uint32_t next = 0;
    for (const mesh::Chunk &c : parts.chunks) {
        EXPECT_EQ(c.firstVertex, next);
        EXPECT_EQ(c.vertexCount % 3, 0u);
        next = c.firstVertex + c.vertexCount;
    }
    EXPECT_EQ(next, parts.vertices.size());
    ASSERT_EQ(parts.sources.size() % 2, 0u);
    for (size_t i = 0; i < parts.sources.size(); i += 2) {
        EXPECT_EQ(parts.sources[i].kind, 0);
        EXPECT_EQ(parts.sources[i + 1].kind, 2);
    }
    EXPECT_EQ(parts.sources.back().firstVertex, parts.vertices.size());
    EXPECT_TRUE(parts.glows.empty());
    EXPECT_TRUE(parts.trees.empty());
    EXPECT_TRUE(parts.grass.empty());
    EXPECT_FALSE(parts.coverMap);
    EXPECT_FALSE(parts.farHeights);
    EXPECT_TRUE(parts.farMesh.empty());
    // The centre is the middle of the chunks' box.
    float lo = 3.4028235e38f, hi = -3.4028235e38f;
    for (const mesh::Chunk &c : parts.chunks) lo = std::min(lo, c.min.x), hi = std::max(hi, c.max.x);
    EXPECT_FLOAT_EQ(parts.centre[0], (lo + hi) / 2);
    EXPECT_EQ(parts.grid.vertices.size(), parts.heightField.values.size());
    EXPECT_GT(parts.hairpinCount, 0u);
    // Stored tiles wholly beyond the band build no ground and add no chunk, but keep their sources.
    EXPECT_LT(parts.chunks.size() * 2, parts.sources.size());
}

TEST(TerrainBuild, HeightFieldAndGroundLight) {
    Params params;
    params.look = look::Look::builtIn(false);
    const Parts parts = buildParts(testCourse(), params, nullptr, 1);
    const heightfield::Heightfield &h = parts.heightField;
    float lowest = 3.4028235e38f, highest = -3.4028235e38f;
    size_t lit = 0, shaded = 0;
    parts.grid.tiles.cells([&](uint64_t, uint64_t, uint64_t e) {
        const grid::GridVertex &v = parts.grid.vertices[e];
        if (v.margin >= 0) {
            lowest = std::min(lowest, v.y);
            EXPECT_EQ(h.values[e], v.y);
        } else {
            EXPECT_EQ(h.values[e], h.defaultHeight);
        }
        highest = std::max(highest, h.values[e]);
        EXPECT_GE(v.light, 0);
        EXPECT_LE(v.light, 1);
        EXPECT_GE(v.occlusion, 0);
        EXPECT_LE(v.occlusion, 0.75f);
        if (v.margin < -18) {
            EXPECT_EQ(v.light, 1);
            EXPECT_EQ(v.occlusion, 0);
        }
        (v.light > 0.99f ? lit : shaded) += 1;
    });
    EXPECT_EQ(h.defaultHeight, lowest - 104);
    EXPECT_EQ(h.ceiling, highest);
    EXPECT_GT(lit, 0u);
    const float a = params.look.num(look::Key::sun_azimuth_deg) * 0.017453292f;
    const float e = params.look.num(look::Key::sun_elevation_deg) * 0.017453292f;
    EXPECT_FLOAT_EQ(h.sunDirection.y, std::sin(e));
    EXPECT_FLOAT_EQ(h.sunDirection.x, std::cos(e) * std::sin(a));
    // The road at the course's first point: the height field reads the ground 0.2 m above it.
    EXPECT_NEAR(h.sample(0, 0), parts.grid.vertices[entryNear(parts.grid, 0, 0)].y, 1.0f);
}

TEST(TerrainBuild, TheSameCourseGivesTheSameBytesOnAnyNumberOfWorkers) {
    Params params;
    params.look = look::Look::builtIn(true);
    params.seed = 11;
    const route::Route r = testCourse();
    const Parts once = buildParts(r, params, nullptr, 1);
    const Parts again = buildParts(r, params, nullptr, 1);
    const Parts eight = buildParts(r, params, nullptr, 8);
    for (const Parts *p : {&again, &eight}) {
        EXPECT_TRUE(sameBytes(once.grid.vertices, p->grid.vertices));
        EXPECT_TRUE(sameBytes(once.heightField.values, p->heightField.values));
        EXPECT_TRUE(sameBytes(once.vertices, p->vertices));
        EXPECT_EQ(once.hairpinCount, p->hairpinCount);
    }
    // Another seed moves the jitter and the noise.
    params.seed = 12;
    EXPECT_FALSE(sameBytes(once.grid.vertices, buildParts(r, params, nullptr, 8).grid.vertices));
}

TEST(TerrainBuild, TheCoarseGroundLevelStandsInForTheFullGroundInTheDistance) {
    Params params;
    params.look = look::Look::builtIn(false);
    const route::Route r = testCourse();
    const Parts plain = buildParts(r, params, nullptr, 1);
    EXPECT_TRUE(plain.farVertices.empty());
    EXPECT_TRUE(plain.farChunks.empty());
    for (const mesh::Chunk &c : plain.chunks) EXPECT_EQ(c.detail, mesh::kAnyDistance);

    params.farGroundStride = 3;
    const Parts coarse = buildParts(r, params, nullptr, 1);
    // The full ground is untouched: the rider stands on it and the near views show it.
    EXPECT_TRUE(sameBytes(plain.vertices, coarse.vertices));
    EXPECT_TRUE(sameBytes(coarse.farVertices, buildParts(r, params, nullptr, 8).farVertices));
    // The ground and woods of a tile are near chunks (no cabins in the light look); each shares
    // its box with the tile's far chunk, so that exactly one level shows at any distance.
    size_t nearVertices = 0, farVertices = 0;
    for (const mesh::Chunk &c : coarse.chunks) {
        EXPECT_EQ(c.detail, mesh::kNearDetail);
        nearVertices += c.vertexCount;
        size_t sameBox = 0;
        for (const mesh::Chunk &f : coarse.farChunks)
            sameBox += std::memcmp(&f.min, &c.min, sizeof c.min) == 0 && std::memcmp(&f.max, &c.max, sizeof c.max) == 0;
        EXPECT_EQ(sameBox, 1u);
    }
    ASSERT_FALSE(coarse.farChunks.empty());
    for (const mesh::Chunk &f : coarse.farChunks) {
        EXPECT_EQ(f.detail, mesh::kFarDetail);
        EXPECT_EQ(f.vertexCount % 3, 0u);
        farVertices += f.vertexCount;
    }
    EXPECT_LT(farVertices * 3, nearVertices);
    // A coarse corner is a grid vertex of the full ground; near the route it sinks below it (to
    // the lowest ground around), so the road pressed into the ground shows from afar.
    // (Ground vertices only: the curtains are of another kind, the woods' trees carry 1 in extra.w.)
    auto ground = [](const mesh::Vertex &v) { return std::lround(v.extra.x) == 0 && v.extra.w == 0; };
    std::map<std::pair<float, float>, float> full;
    for (const mesh::Vertex &v : plain.vertices)
        if (ground(v)) full.emplace(std::pair {v.position.x, v.position.z}, v.position.y);
    size_t matched = 0, sunk = 0;
    for (const mesh::Vertex &v : coarse.farVertices) {
        if (!ground(v)) continue;
        const auto it = full.find({v.position.x, v.position.z});
        if (it == full.end()) continue; // cut at the band's edge
        ++matched;
        EXPECT_LE(v.position.y, it->second);
        sunk += v.position.y < it->second;
    }
    EXPECT_GT(matched, 0u);
    EXPECT_GT(sunk, 0u);
    EXPECT_LT(sunk, matched); // away from the route the corners keep their height
}

} // namespace
