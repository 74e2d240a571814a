/*
 * Checks the forest strip on an artificial course: a straight road along x = 0 towards −z, flat
 * ground, and land cover painted by a mask function. Course builds these inputs and wires them
 * into a WallInputs, so a test states just its mask and the few values it varies. The first tests
 * call wallPoint for single samples, the later ones run wall and compare its vertices and chunks
 * with points computed again through wallPoint. Sample i lies 6·i m along the road, so sample 50
 * is at 300 m.
 */
#include "trees/ForestWall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "terrain/base/RoadLines.h"

using namespace vw;
using namespace vw::terrain;

namespace {

// A straight route north (towards −z) from the origin, 600 m long, on flat ground.
route::Route straightNorth() {
    route::RouteInput in;
    // Sixty-one points 10 m apart, stepped in degrees of latitude, of which one spans 111194.9266
    // m here.
    for (int i = 0; i <= 60; ++i) in.points.push_back({46 + i * 10 / 111194.9266, 14, 100});
    // std::get throws if the preparation returned anything but a route, so a broken fixture fails
    // loudly.
    return std::get<route::Route>(route::Route::prepareRound(in, {}));
}

using Mask = std::function<bool(float x, float z)>;

// The route, flat ground round it whose vertices know their distance from it, and a land-cover
// raster of 1 m cells that is forest where `forest` says.
struct Course {
    // `in` points at the other members of the same object. A copied Course would still read the
    // first one's data, so the tests build each one in place.
    route::Route route = straightNorth();
    grid::Grid grid;
    scenery::SceneryData scenery;
    look::Look look = look::Look::builtIn(false);
    forest::WallInputs in;

    explicit Course(const Mask &forest, std::vector<route::Ring> rings = {}, float groundDrop = 0, float margin = 100) {
        const float y = route.sample(0).position.y;
        // The ground reaches from z = −800 to 64 and x = −300 to 564, which leaves room round the
        // 600 m road for the strip at x = 62.
        grid.origin[0] = -300, grid.origin[1] = -800;
        // Sixteen stored tiles cover 96 × 96 cells, and 96 cells of 9 m make the same 864 m as the
        // land cover below.
        grid.tiles = heightfield::Tiles::numbered(std::vector<uint8_t>(16, 1), 96, 96);
        grid.vertices.resize(grid.tiles.storedVertices);
        grid.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
            grid::GridVertex &v = grid.vertices[e];
            // The same jitter functions and seed as the grid's own must be used, so that the
            // vertices stand where the grid expects them.
            v.x = grid.origin[0] + 9.0f * float(c) + grid::jitterX(grid.seed, c, r);
            v.z = grid.origin[1] + 9.0f * float(r) + grid::jitterZ(grid.seed, c, r);
            v.y = y - groundDrop;
            v.margin = margin;
            // The road runs along x = 0, so the distance from it is simply |x|.
            v.routeDistance = std::fabs(v.x);
        });
        grid.roadLines = road_lines::RoadLines::build(route.points, route.distances, false, rings);
        scenery.origin = {-300, -800};
        scenery.cell = 1;
        // One tile holds the whole raster, which makes the cover index below a plain row × 864 +
        // column.
        scenery.columns = scenery.rows = scenery.tile = 864;
        scenery.tiles[{0, 0}] = 0;
        scenery.cover.resize(size_t(864) * 864);
        for (uint32_t r = 0; r < 864; ++r)
            for (uint32_t c = 0; c < 864; ++c)
                scenery.cover[size_t(r) * 864 + c] = forest(-300 + float(c) + 0.5f, -800 + float(r) + 0.5f) ? 8 : 0;
        // Set last and by address: changing grid, scenery or route afterwards is seen through `in`
        // without wiring it again.
        in.route = &route;
        in.scenery = &scenery;
        in.grid = &grid;
        in.look = &look;
        in.seed = 7;
    }
};

// Forest east of the road from 10 to 70 m out, beside route samples first … last only.
Mask besideSamples(uint32_t first, uint32_t last) {
    const route::Route r = straightNorth();
    // The road runs towards −z, so the last sample has the smallest z. The 1 m margin takes in
    // both end samples but not their neighbours 6 m away.
    const float z0 = r.sample(6.0f * float(last)).position.z - 1, z1 = r.sample(6.0f * float(first)).position.z + 1;
    return [z0, z1](float x, float z) { return x > 10 && x < 70 && z > z0 && z < z1; };
}

TEST(ForestWall, TheRightSideOfTheRoadIsEast) {
    // Forest on the east side alone shows which sign of side means right: sample 50 must fail on
    // −1 and pass on +1.
    const Course c([](float x, float) { return x > 10 && x < 70; });
    ASSERT_GT(c.route.length, 590);
    const auto left = forest::wallPoint(c.in, -1, 50), right = forest::wallPoint(c.in, 1, 50);
    EXPECT_FALSE(left);
    ASSERT_TRUE(right);
    const Vec3 q = c.route.sample(300).position;
    EXPECT_NEAR(right->position.x, q.x + 62, 1e-3f);
    EXPECT_NEAR(right->position.z, q.z, 1e-3f);
    EXPECT_NEAR(right->position.y, q.y - 0.4f, 1e-3f); // its foot 0.4 m into the ground
    // Facing back to the road and a little up.
    EXPECT_NEAR(right->normal.x, -1 / std::hypot(1.0f, 0.15f), 1e-5f);
    // The expected normal is (−1, 0.15, 0) brought to unit length.
    EXPECT_NEAR(right->normal.y, 0.15f / std::hypot(1.0f, 0.15f), 1e-5f);
    EXPECT_NEAR(right->normal.z, 0, 1e-5f);
}

// Each failing case spoils one condition of the first, passing one, so a failure points to a
// single test in wallPoint.
TEST(ForestWall, EachTestOfAWallPoint) {
    const Vec3 q = straightNorth().sample(300).position;
    struct Case {
        const char *name;
        Mask forest;
        std::vector<route::Ring> rings;
        float groundDrop, margin;
        bool wall;
    };
    // Probes stand at 15, 25, 35, 45 and 55 m and at the wall itself. The clearing catches the one
    // at 35, forest from 16 m misses the one at 15, and forest ending at 60 m passes all five but
    // fails at 62. The ring lies 15 m along the road from the wall point, far nearer than the 62 m
    // wanted. The height limit is strict, so a drop of exactly 6 m already fails.
    const Case cases[] = {
        {"forest from 10 to 70 m", [](float x, float) { return x > 10 && x < 70; }, {}, 0, 100, true},
        {"a clearing 30 to 40 m out", [](float x, float) { return x > 10 && x < 70 && !(x > 30 && x < 40); }, {}, 0, 100, false},
        {"the forest ends at 60 m", [](float x, float) { return x > 10 && x < 60; }, {}, 0, 100, false},
        {"the forest starts at 16 m", [](float x, float) { return x > 16 && x < 70; }, {}, 0, 100, false},
        {"a roundabout beside the wall", [](float x, float) { return x > 10 && x < 70; }, {{62, q.z + 15, 5}}, 0, 100, false},
        {"ground 5.9 m below the road", [](float x, float) { return x > 10 && x < 70; }, {}, 5.9f, 100, true},
        {"ground 6 m below the road", [](float x, float) { return x > 10 && x < 70; }, {}, 6, 100, false},
        {"3.1 m inside the built ground", [](float x, float) { return x > 10 && x < 70; }, {}, 0, 3.1f, true},
        {"2.9 m inside the built ground", [](float x, float) { return x > 10 && x < 70; }, {}, 0, 2.9f, false},
    };
    for (const Case &c : cases) {
        const Course course(c.forest, c.rings, c.groundDrop, c.margin);
        EXPECT_EQ(forest::wallPoint(course.in, 1, 50).has_value(), c.wall) << c.name;
    }
    // The ground's own road distance must lie within 4 m of 62 when no road line is near.
    for (auto [shift, wall] : {std::pair {0.0f, true}, {3.9f, true}, {4.1f, false}, {-4.1f, false}}) {
        // Not const, because the vertices are changed after the course is built.
        Course course([](float x, float) { return x > 10 && x < 70; });
        // The wall point at x = 62 then reads 62 + shift: 65.9 is within the 4 m, while 66.1 and
        // 57.9 are not.
        for (grid::GridVertex &v : course.grid.vertices) v.routeDistance = std::fabs(v.x) + shift;
        EXPECT_EQ(forest::wallPoint(course.in, 1, 50).has_value(), wall) << shift;
    }
}

TEST(ForestWall, HeightFollowsTheTreesAround) {
    const Course c([](float x, float) { return x > 10 && x < 70; });
    EXPECT_EQ(forest::baseHeight(0, 0), 18.0f);
    // 0.85 · 60 / 3 = 17.
    EXPECT_FLOAT_EQ(forest::baseHeight(60, 3), 17.0f);
    forest::WallInputs in = c.in;
    for (uint32_t i = 20; i < 80; ++i) {
        // An empty function makes wallPoint fall back to the 18 m base, so the bounds below are
        // 0.75 · 18 and 1.15 · 18.
        in.treeHeight = {};
        const auto bare = forest::wallPoint(in, 1, i);
        ASSERT_TRUE(bare);
        EXPECT_GE(bare->height, 13.5f);
        EXPECT_LT(bare->height, 20.7f);
        in.treeHeight = [](float, float) { return 30.0f; };
        const auto tall = forest::wallPoint(in, 1, i);
        // Position and seed are unchanged, so both heights hold the same random factor, and
        // dividing by each base must leave it equal.
        EXPECT_FLOAT_EQ(tall->height / 30, bare->height / 18);
    }
    forest::WallInputs other = c.in;
    other.seed = 8;
    int changed = 0;
    for (uint32_t i = 20; i < 80; ++i) changed += forest::wallPoint(c.in, 1, i)->height != forest::wallPoint(other, 1, i)->height;
    // Two seeds may give the same value at some spot, so the test asks for more than 50 of the 60
    // samples to differ, not for all.
    EXPECT_GT(changed, 50);
}

// Strip vertices of side +1: the i-th quad's P foot, Q foot, Q top, P foot, Q top, P top.
TEST(ForestWall, StretchesRiseFromNothingAtBothEnds) {
    const Course c(besideSamples(10, 30));
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
    forest::wall(c.in, v, chunks);
    // Samples 10 to 30 are 21 points and so 20 quads. The left side has no forest and adds
    // nothing.
    ASSERT_EQ(v.size(), 20u * 6);
    const Vec3 foot = c.look.color(look::Key::forest_floor).lin() * 0.45f;
    const Vec3 crown = (c.look.color(look::Key::conifer).lin() * 0.6f + c.look.color(look::Key::broadleaf).lin() * 0.4f) * 0.55f;
    for (size_t q = 0; q < 20; ++q) {
        const uint32_t i = 11 + uint32_t(q); // the quad from sample i − 1 to i
        const auto P = forest::wallPoint(c.in, 1, i - 1), Q = forest::wallPoint(c.in, 1, i);
        ASSERT_TRUE(P && Q);
        // Run lengths to the nearer end: sample 10 and 30 are 6 m, 20 is 66 m.
        auto taper = [](uint32_t s) {
            // Works out the taper directly from the stretch's ends instead of in two passes.
            // Sample 12 gives e = 18, t = 0.4 and a factor of 0.16 · 2.2 = 0.352.
            const float e = 6.0f * float(std::min(s - 10, 30 - s) + 1);
            const float t = std::clamp((e - 6) / 30, 0.0f, 1.0f);
            return t * t * (3 - 2 * t);
        };
        const mesh::Vertex *k = &v[6 * q];
        // Compared exactly, since wall copies the position that wallPoint returns.
        EXPECT_EQ(k[0].position, P->position);
        EXPECT_EQ(k[1].position, Q->position);
        EXPECT_NEAR(k[2].position.y, Q->position.y + Q->height * taper(i), 1e-4f) << i;
        EXPECT_NEAR(k[5].position.y, P->position.y + P->height * taper(i - 1), 1e-4f) << i;
        for (int j = 0; j < 6; ++j) {
            // The whole quad carries the normal of its earlier sample, not a blend of the two.
            EXPECT_EQ(k[j].normal, P->normal);
            EXPECT_EQ(k[j].extra.x, 0.0f);
            EXPECT_EQ(k[j].extra.y, 0.85f);
            EXPECT_EQ(k[j].extra.z, 0.45f);
            EXPECT_EQ(k[j].extra.w, 1.0f);
            // Corners 0, 1 and 3 are the feet; the other three are tops.
            EXPECT_EQ(k[j].color, (j == 0 || j == 1 || j == 3) ? foot : crown);
        }
    }
    // Both ends stand at zero height, the middle at the full height.
    EXPECT_EQ(v[5].position, v[0].position);
    // With 120 vertices these are 116 and 115, the last quad's Q top and Q foot.
    EXPECT_EQ(v[v.size() - 4].position, v[v.size() - 5].position);
    const auto mid = forest::wallPoint(c.in, 1, 20);
    // Quad 9 joins samples 19 and 20, and its corner 2 is the top at sample 20, where the 66 m run
    // gives the full height.
    EXPECT_NEAR(v[6 * 9 + 2].position.y, mid->position.y + mid->height, 1e-4f);
}

TEST(ForestWall, ShortStretchesAndChunks) {
    struct Case {
        const char *name;
        uint32_t first, last;
        std::vector<uint32_t> chunkCounts;
    };
    // A chunk closes after the quad that ends at a multiple of 40. For samples 38 to 82 that puts
    // 2 quads before sample 40, 40 up to sample 80 and 2 after it, at 6 vertices each: 12, 240,
    // 12.
    const Case cases[] = {
        {"one point alone adds nothing", 50, 50, {}},
        {"two points: one quad of no height", 50, 51, {6}},
        {"a chunk closes at sample 40", 30, 50, {60, 60}},
        {"a stretch ending at sample 40", 35, 40, {30}},
        {"a stretch from sample 40", 40, 45, {30}},
        {"across samples 40 and 80", 38, 82, {12, 240, 12}},
    };
    for (const Case &k : cases) {
        const Course c(besideSamples(k.first, k.last));
        std::vector<mesh::Vertex> v;
        std::vector<mesh::Chunk> chunks;
        forest::wall(c.in, v, chunks);
        ASSERT_EQ(chunks.size(), k.chunkCounts.size()) << k.name;
        uint32_t next = 0;
        for (size_t j = 0; j < chunks.size(); ++j) {
            // Chunks must follow each other without gap or overlap, and together cover all the
            // vertices.
            EXPECT_EQ(chunks[j].firstVertex, next) << k.name;
            EXPECT_EQ(chunks[j].vertexCount, k.chunkCounts[j]) << k.name;
            next += chunks[j].vertexCount;
        }
        EXPECT_EQ(v.size(), next) << k.name;
        // Both points are ends with a run of 6 m, so the tops fall onto the feet and on flat
        // ground all vertices share one height.
        if (k.first + 1 == k.last) {
            for (const mesh::Vertex &x : v) EXPECT_NEAR(x.position.y, v[0].position.y, 1e-4f) << k.name;
        }
    }
}

TEST(ForestWall, BothSidesLeftFirst) {
    // The mask is symmetric about the road, so both sides give equally many quads and the first
    // half of the vertices must be the left side's.
    const Course c([](float x, float z) { return std::fabs(x) > 10 && std::fabs(x) < 70 && z < -100 && z > -200; });
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
    forest::wall(c.in, v, chunks);
    ASSERT_FALSE(v.empty());
    ASSERT_EQ(v.size() % 2, 0u);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].position.x < 0, i < v.size() / 2) << i;
}

TEST(ForestWall, ShortRoutesAndMissingInputsBuildNothing) {
    route::RouteInput in;
    for (int i = 0; i <= 1; ++i) in.points.push_back({46 + i * 4 / 111194.9266, 14, 100});
    Course c([](float x, float) { return x > 10 && x < 70; });
    // c.in.route points at this member, so the 4 m route takes the long one's place at once. It is
    // shorter than one step: a single sample, and no quad.
    c.route = std::get<route::Route>(route::Route::prepareRound(in, {}));
    ASSERT_LT(c.route.length, 6);
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
    forest::wall(c.in, v, chunks);
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(chunks.empty());
    forest::WallInputs none = c.in;
    // A null input makes wall return before it reads anything through the pointers.
    none.scenery = nullptr;
    forest::wall(none, v, chunks);
    EXPECT_TRUE(v.empty());
}

} // namespace
