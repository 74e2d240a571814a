/*
 * Checks the enclosure builder on flat ground at height 0 with one straight road line, so expected
 * heights and gaps can be worked out by hand. World owns the inputs and passes them to emit. The
 * tests then recognise the parts by their vertex heights and extents, or by the number and ends of
 * the uprights. clearRuns and randomOf are also called directly, with sample patterns and first
 * points chosen to reach their edge cases.
 */
#include "buildings/Enclosures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "furniture/TestCourse.h"
#include "terrain/base/RoadLines.h"
#include "trees/Twigs.h"

using namespace vw;
using namespace vw::terrain;
using enclosures::Piece;
using scenery::Point;

namespace {

// The test course's open country with one road line along z = 400 from x = 0 to 860.
grid::Grid flatCountry(float distance = 120) {
    // `distance` is what the ground itself reports. It matters just for points without a road line
    // within 24 m; nearer ones are measured to the line at z = 400.
    grid::Grid g = test_course::openCountry(distance);
    g.roadLines = road_lines::RoadLines::build({{0, 0, 400}, {860, 0, 400}}, {0, 860}, false, {});
    return g;
}

// `in` points at this object's own grid, look and keepOut, so a World has to stay where it was
// built: a copy would still refer to the members of the first one.
struct World {
    grid::Grid grid;
    look::Look look = look::Look::builtIn(false);
    std::vector<enclosures::Obstacle> obstacles;
    keepout::KeepOut keepOut;
    enclosures::Inputs in;
    explicit World(float distance = 120, bool dense = false) : grid(flatCountry(distance)) {
        in.grid = &grid;
        in.look = &look;
        in.seed = 7;
        in.dense = dense;
        in.keepOut = &keepOut;
    }
    enclosures::Result emit(scenery::Points points, uint8_t kind, float height = 1.2f) {
        // The span is taken anew on each call, because tests replace or clear the obstacle vector
        // between calls and an older span would not follow it.
        in.obstacles = obstacles;
        return enclosures::emit({std::move(points), height, kind}, in);
    }
};

// A first point near (x, 410) whose fence is of wire mesh (or of pickets).
Point fenceStart(bool mesh, float x) {
    // Moves on by 0.5 m until the draw gives the wanted style. Each step adds 1.5 to the scaled x
    // inside randomOf, so the hashed value changes every time. The seed 7 must match the one World
    // sets.
    for (int i = 0;; ++i) {
        const Point p {x + 0.5f * float(i), 410};
        if ((enclosures::randomOf(p, 7) < 0.6f) == mesh) return p;
    }
}

size_t countAtHeight(const std::vector<mesh::Vertex> &v, float y) {
    return size_t(std::count_if(v.begin(), v.end(), [&](const mesh::Vertex &x) { return std::fabs(x.position.y - y) < 1e-5f; }));
}

TEST(Enclosures, BuiltOnlyNearARoad) {
    struct Case {
        const char *name;
        scenery::Points points;
        float gridDistance;
        bool dense;
        bool built;
    };
    // Points at z = 200 are 200 m from the line, so there the ground's distance alone decides,
    // just inside and just outside each reach. The off-ground case has a ground distance of 1 and
    // still builds nothing, as no sample is found at negative x.
    const Case cases[] = {
        {"no point", {}, 120, false, false},
        {"one point by the road", {{100, 410}}, 120, false, false},
        {"10 m from the road line", {{100, 410}, {120, 410}}, 120, false, true},
        {"every point beyond the lines, ground 120 m off", {{100, 200}, {120, 200}}, 120, false, false},
        {"ground 89.5 m off, within 90 m", {{100, 200}, {120, 200}}, 89.5f, false, true},
        {"ground 90.01 m off", {{100, 200}, {120, 200}}, 90.01f, false, false},
        {"dense: 30 m reach, ground 29.99 m off", {{100, 200}, {120, 200}}, 29.99f, true, true},
        {"dense: ground 30.01 m off", {{100, 200}, {120, 200}}, 30.01f, true, false},
        {"every point off the ground", {{-100, 410}, {-50, 410}}, 1, false, false},
        {"the first point off the ground, the next by the road", {{-100, 200}, {100, 410}, {120, 410}}, 120, false, true},
    };
    for (const Case &c : cases) {
        World w(c.gridDistance, c.dense);
        // Kind 1 is a wall, which gives both triangles and uprights, so one call checks both
        // outputs.
        const enclosures::Result r = w.emit(c.points, 1);
        EXPECT_EQ(!r.vertices.empty(), c.built) << c.name;
        EXPECT_EQ(!r.uprights.empty(), c.built) << c.name;
    }
}

TEST(Enclosures, WallsAndHedgesStandAsUprightsFencesDoNot) {
    struct Case {
        const char *name;
        uint8_t kind;
        bool dense;
        size_t uprights;
        float halfWidth, darkness;
    };
    // Half widths follow from the hedge width: 1 m gives 0.5, and 2 m in a dense scene gives 1.0.
    // The wall's 0.15 is that of its coping.
    const Case cases[] = {
        {"fence", 0, false, 0, 0, 0},
        {"wall", 1, false, 1, 0.15f, 0.92f},
        {"hedge, 1 m wide", 2, false, 1, 0.5f, 0.8f},
        {"hedge, 2 m wide in a dense scene", 2, true, 1, 1.0f, 0.8f},
        {"an unknown kind is a hedge", 7, false, 1, 0.5f, 0.8f},
    };
    for (const Case &c : cases) {
        World w(120, c.dense);
        // The edge runs 12 m from the road line and is clear throughout, so it stays one piece
        // with its given ends. That is why the ends can be compared exactly below.
        const enclosures::Result r = w.emit({{100, 412}, {130, 412}}, c.kind, 1.6f);
        EXPECT_FALSE(r.vertices.empty()) << c.name;
        ASSERT_EQ(r.uprights.size(), c.uprights) << c.name;
        // A fence has no upright to look at, so the checks on the first one are skipped.
        if (c.uprights == 0) continue;
        const ground_shadows::Upright &u = r.uprights[0];
        EXPECT_EQ(u.from, (Point {100, 412})) << c.name;
        EXPECT_EQ(u.to, (Point {130, 412})) << c.name;
        EXPECT_EQ(u.height, 1.6f) << c.name;
        EXPECT_EQ(u.halfWidth, c.halfWidth) << c.name;
        EXPECT_EQ(u.darkness, c.darkness) << c.name;
    }
}

TEST(Enclosures, EdgesJoinConsecutivePointsOnly) {
    World w;
    // Four corners 10 m or more from the road, so no edge is cut and each gives one upright: three
    // when open, four once the first point is repeated.
    const scenery::Points open {{100, 410}, {120, 410}, {120, 430}, {100, 430}};
    scenery::Points closed = open;
    closed.push_back(open[0]);
    EXPECT_EQ(w.emit(open, 1).uprights.size(), 3u);
    EXPECT_EQ(w.emit(closed, 1).uprights.size(), 4u);
}

TEST(EnclosureClearRuns, PiecesFollowTheClearSamples) {
    // Edge (0, 0) → (5, 0): m = 10 samples 0.5 m apart, sample i at x = 0.5·i.
    struct Case {
        const char *name;
        // Sample numbers, not metres: blocking 0, 1, 2 and 5 to 10 leaves samples 3 and 4, which
        // is the piece from 1.5 to 2.
        std::vector<int> blocked;
        std::vector<std::pair<float, float>> pieces; // x from, x to
    };
    const Case cases[] = {
        {"all clear: one piece end to end", {}, {{0, 5}}},
        {"a single clear sample between blocked ones gives nothing", {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}, {}},
        {"two consecutive clear samples: 0.5 m", {0, 1, 2, 5, 6, 7, 8, 9, 10}, {{1.5f, 2}}},
        {"a run to the last sample ends at b", {0, 1, 2, 3}, {{2, 5}}},
        {"only the last sample clear: nothing", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
        {"a run from the first sample", {6, 7}, {{0, 2.5f}, {4, 5}}},
        {"every sample blocked", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
    };
    for (const Case &c : cases) {
        const std::vector<Piece> got = enclosures::clearRuns({0, 0}, {5, 0}, [&](Point q) {
            // Gets the sample number back from its position, x = 1.5 being sample 3; rounding
            // absorbs the interpolation error.
            const int i = int(std::lround(q[0] * 2));
            return std::find(c.blocked.begin(), c.blocked.end(), i) == c.blocked.end();
        });
        ASSERT_EQ(got.size(), c.pieces.size()) << c.name;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_FLOAT_EQ(got[k].from[0], c.pieces[k].first) << c.name;
            EXPECT_FLOAT_EQ(got[k].to[0], c.pieces[k].second) << c.name;
        }
    }
    // An all-clear edge is one piece however long; a zero-length one too.
    EXPECT_EQ(enclosures::clearRuns({0, 0}, {3000, 40}, [](Point) { return true; }).size(), 1u);
    // Both samples of this edge fall on the same point, and the minimum of one step keeps their
    // fractions finite.
    EXPECT_EQ(enclosures::clearRuns({1, 1}, {1, 1}, [](Point) { return true; }).size(), 1u);
    // A damaged point gives no piece and never loops.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The predicate accepts everything, so the empty result comes from the length check alone.
    EXPECT_TRUE(enclosures::clearRuns({0, 0}, {nan, 0}, [](Point) { return true; }).empty());
}

TEST(Enclosures, GapsWhereRoadsObstaclesAndFurnitureStand) {
    World w;
    // A wall across the road line at z = 400: clear from 0.6 + 3.8 = 4.4 m off it.
    {
        const enclosures::Result r = w.emit({{100, 380}, {100, 420}}, 1);
        // Samples lie every 0.5 m along 40 m, so the last clear one before the road is at 395.5
        // and the first after it at 404.5. The checks allow one sample step beyond the clearance
        // of 4.4.
        ASSERT_EQ(r.uprights.size(), 2u);
        EXPECT_LE(r.uprights[0].to[1], 400 - 4.4f);
        EXPECT_GT(r.uprights[0].to[1], 400 - 4.4f - 0.5f);
        EXPECT_GE(r.uprights[1].from[1], 400 + 4.4f);
        EXPECT_LT(r.uprights[1].from[1], 400 + 4.4f + 0.5f);
        // The limit is 4.2 rather than 4.4 because the coping runs 0.12 past the end of its piece:
        // 4.5 - 0.12 leaves 4.38.
        for (const mesh::Vertex &v : r.vertices) EXPECT_FALSE(std::fabs(v.position.z - 400) < 4.2f) << v.position.z;
    }
    // A hedge keeps 0.5 + 1 + 3.8 m off the road.
    {
        const enclosures::Result r = w.emit({{100, 380}, {100, 420}}, 2);
        // Samples 5 m off are too close for 5.3, so the hedge stops at 394.5 and starts again at
        // 405.5.
        ASSERT_EQ(r.uprights.size(), 2u);
        EXPECT_LE(r.uprights[0].to[1], 400 - 5.3f);
        EXPECT_GE(r.uprights[1].from[1], 400 + 5.3f);
    }
    // An outline (a square from x 200 to 210): inside it and within 0.6 m of it is blocked.
    {
        // The wall passes through the square's middle, where the edges are up to 5 m away and just
        // the inside test blocks it. At x = 199.5 the edge is 0.5 m off and blocks, so the first
        // piece ends at 199.
        w.obstacles = {enclosures::Obstacle::of({{200, 405}, {210, 405}, {210, 415}, {200, 415}})};
        const enclosures::Result r = w.emit({{190, 410}, {220, 410}}, 1);
        // Cleared at once so that later calls in this test see no outline.
        w.obstacles.clear();
        ASSERT_EQ(r.uprights.size(), 2u);
        EXPECT_LE(r.uprights[0].to[0], 200 - 0.6f);
        EXPECT_GT(r.uprights[0].to[0], 200 - 1.1f);
        EXPECT_GE(r.uprights[1].from[0], 210 + 0.6f);
        EXPECT_LT(r.uprights[1].from[0], 210 + 1.1f);
    }
    // A piece of furniture on the keep-out grid at x = 300.
    {
        const std::vector<mesh::Vertex> post {{{300, 0, 410}}, {{300.2f, 0, 410}}, {{300, 1.5f, 410.2f}}};
        // The inputs already point at this keepOut, so marking it is enough for the next call to
        // see the furniture.
        w.keepOut.mark(post, w.grid, true);
        const enclosures::Result r = w.emit({{290, 410}, {310, 410}}, 1);
        ASSERT_EQ(r.uprights.size(), 2u);
        // These limits state the least gap, 0.6 m on either side of the triangle; how much wider
        // the gap may be is left open.
        EXPECT_LT(r.uprights[0].to[0], 300 - 0.6f);
        EXPECT_GT(r.uprights[1].from[0], 300.2f + 0.6f);
    }
}

TEST(Enclosures, UndrawnPiecesStillCastShadows) {
    World w;
    // 0.03 m long: too short to draw.
    const enclosures::Result tiny = w.emit({{100, 410}, {100.03f, 410}}, 1);
    EXPECT_TRUE(tiny.vertices.empty());
    EXPECT_EQ(tiny.uprights.size(), 1u);
    // Its far end off the ground.
    const enclosures::Result off = w.emit({{100, 410}, {-30, 410}}, 2);
    EXPECT_TRUE(off.vertices.empty());
    EXPECT_EQ(off.uprights.size(), 1u);
}

TEST(Enclosures, FenceStyleComesFromTheFirstPoint) {
    World w;
    const Point mesh = fenceStart(true, 100), picket = fenceStart(false, 100);
    const enclosures::Result a = w.emit({mesh, {mesh[0] + 10, 410}}, 0);
    // The second line shares the first point but has other points and one more edge, which shows
    // that the later points have no say in the style.
    const enclosures::Result b = w.emit({mesh, {mesh[0] + 10, 412}, {mesh[0] + 20, 412}}, 0);
    // The same first point, the same style: both are wire mesh, whose posts sink 0.1 m.
    EXPECT_GT(countAtHeight(a.vertices, -0.1f), 0u);
    EXPECT_GT(countAtHeight(b.vertices, -0.1f), 0u);
    // A picket fence has its plinth 0.12 m down instead.
    const enclosures::Result c = w.emit({picket, {picket[0] + 10, 410}}, 0);
    // Nothing in a picket fence lies 0.1 m down, so this height tells the two styles apart.
    EXPECT_EQ(countAtHeight(c.vertices, -0.1f), 0u);
    EXPECT_GT(countAtHeight(c.vertices, -0.12f), 0u);
    // The world seed changes the draw.
    size_t differ = 0;
    // Each comparison adds 0 or 1. The limit below 32 leaves room for a few equal draws by chance.
    for (int i = 0; i < 32; ++i) differ += enclosures::randomOf({float(i), 3}, 7) != enclosures::randomOf({float(i), 3}, 8);
    EXPECT_GT(differ, 28u);
}

TEST(Enclosures, MeshFencePostsEvery2AndAHalfMetres) {
    World w;
    const Point s = fenceStart(true, 100);
    struct Case {
        float length;
        size_t posts;
    };
    // Posts are the spans plus one: 10.5 / 2.5 rounds up to 5 spans and 6 posts, and 0.3 m still
    // has one at each end. The start lies on a multiple of 0.5, so 2.5 and 5 stay exact and do not
    // round up to an extra span.
    for (const Case c : {Case {2.5f, 2}, Case {2.6f, 3}, Case {5, 3}, Case {10.5f, 6}, Case {0.3f, 2}}) {
        const enclosures::Result r = w.emit({s, {s[0] + c.length, s[1]}}, 0);
        // Each post box has 12 corners at its foot, 0.1 m below the ground.
        EXPECT_EQ(countAtHeight(r.vertices, -0.1f), 12 * c.posts) << c.length;
        for (const mesh::Vertex &v : r.vertices) {
            EXPECT_EQ(v.extra.x, 0.0f);
            // The posts reach the full height of 1.2, the default of World::emit, and nothing may
            // rise above them.
            EXPECT_LE(v.position.y, 1.2f + 1e-5f);
        }
    }
}

TEST(Enclosures, PicketsReachAtLeast85Centimetres) {
    World w;
    const Point s = fenceStart(false, 100);
    struct Case {
        float height, length, top;
    };
    // The two low fences are raised to 0.85, the other two keep their own height. The lengths also
    // vary the picket count: 7 / 0.14 is 50, and 1.5 / 0.14 rounds up to 11.
    for (const Case c : {Case {0.5f, 7, 0.85f}, Case {0.3f, 1.5f, 0.85f}, Case {1.2f, 7, 1.2f}, Case {1.6f, 3, 1.6f}}) {
        const enclosures::Result r = w.emit({s, {s[0] + c.length, s[1]}}, 0, c.height);
        const size_t pickets = size_t(std::ceil(c.length / 0.14f));
        // Three corners of each picket at its top; the upper rail's foot lies at 0.85 m too.
        const size_t rails = std::fabs(c.top - 0.85f) < 1e-6f ? 12 : 0;
        EXPECT_EQ(countAtHeight(r.vertices, c.top), 3 * pickets + rails) << c.height;
        float top = 0;
        for (const mesh::Vertex &v : r.vertices) top = std::max(top, v.position.y);
        // The upper rail ends at 0.93, so above pickets of 0.85 it is the rail that sets the
        // highest point.
        EXPECT_NEAR(top, std::max(c.top, 0.93f * 1.0f), 1e-5f) << c.height;
    }
}

TEST(Enclosures, WallBodyAndCoping) {
    World w;
    const enclosures::Result r = w.emit({{100, 410}, {110, 410}}, 1, 1.5f);
    ASSERT_FALSE(r.vertices.empty());
    // Bounds of body and coping together. The body sets the lowest point; the coping sets the top
    // and, as it is longer and wider, all four sides in plan.
    float lo = 1e9f, hi = -1e9f, x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (const mesh::Vertex &v : r.vertices) {
        lo = std::min(lo, v.position.y), hi = std::max(hi, v.position.y);
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        z0 = std::min(z0, v.position.z), z1 = std::max(z1, v.position.z);
        EXPECT_EQ(v.extra.x, 0.0f);
        EXPECT_EQ(v.extra.z, 0.2f);
    }
    EXPECT_FLOAT_EQ(lo, -0.15f); // the body sinks 0.15 m
    EXPECT_FLOAT_EQ(hi, 1.5f);
    EXPECT_NEAR(x0, 100 - 0.12f, 1e-4f); // the coping overhangs the ends by 0.12 m
    EXPECT_NEAR(x1, 110 + 0.12f, 1e-4f);
    EXPECT_NEAR(z0, 410 - 0.15f, 1e-4f); // and the sides by 0.15 m
    EXPECT_NEAR(z1, 410 + 0.15f, 1e-4f);
}

TEST(Enclosures, HedgesAreLeafCardsAlongTheirLine) {
    for (bool dense : {false, true}) {
        World w(120, dense);
        const float width = dense ? 2 : 1;
        const enclosures::Result r = w.emit({{100, 415}, {118, 415}}, 2, 1.8f);
        ASSERT_FALSE(r.vertices.empty());
        for (const mesh::Vertex &v : r.vertices) {
            // All of a hedge's vertices carry a first extra value in this range, while walls and
            // mesh fences have 0 there.
            ASSERT_GE(v.extra.x, 15.0f);
            ASSERT_LE(v.extra.x, 15.4f + 1e-5f);
            // The position limits are wide on purpose, since cards may stick out of the masses
            // they belong to; they catch leaves that are placed far from the line.
            EXPECT_GT(v.position.x, 100 - 3.0f);
            EXPECT_LT(v.position.x, 118 + 3.0f);
            EXPECT_LT(std::fabs(v.position.z - 415), width / 2 + 2.5f);
            EXPECT_GT(v.position.y, -2.5f);
            EXPECT_LT(v.position.y, 1.8f + 2.5f);
        }
        // As many cards as the masses hold: 18 m at 0.9·w along, two 0.9 m layers up.
        EXPECT_EQ(r.vertices.size() % 6, 0u);
        // The same rounding as in hedge: 20 by 2 masses at width 1, and 10 by 2 at width 2. With
        // six vertices a card, the checks demand on average at least one and at most 90 cards a
        // mass.
        const size_t masses = size_t(std::ceil(18 / (0.9f * width))) * 2;
        EXPECT_LE(r.vertices.size(), masses * 90 * 6);
        EXPECT_GE(r.vertices.size(), masses * 6);
    }
}

TEST(Enclosures, SameInputsSameMesh) {
    World w;
    const scenery::Points line {{100, 410}, {140, 418}, {160, 440}};
    // One line with a bend is built twice as fence, wall and hedge, so the seeded leaves are
    // covered as well.
    for (uint8_t kind : {0, 1, 2}) {
        const enclosures::Result a = w.emit(line, kind), b = w.emit(line, kind);
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        // Compares bytes, not values within a tolerance, so even a change in the last bit or in
        // the vertex order fails. The sizes must be equal first, as the length is taken from one
        // side.
        EXPECT_EQ(std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(mesh::Vertex)), 0);
    }
}

TEST(Enclosures, DamagedLinesStayBounded) {
    World w;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A point that is not a number joins no edge.
    const enclosures::Result a = w.emit({{100, 410}, {nan, 410}, {nan, nan}}, 2);
    EXPECT_TRUE(a.vertices.empty());
    EXPECT_TRUE(a.uprights.empty());
    // A point 100 km out: its edge is measured but, off the ground, never drawn.
    const enclosures::Result b = w.emit({{100, 410}, {100000, 410}}, 2);
    EXPECT_TRUE(b.vertices.empty());
    EXPECT_EQ(b.uprights.size(), 1u);
}

} // namespace
