/*
 * Checks planning on a small world, mostly flat, with a straight route along z = 300 and in places
 * a ring: first the cutting into runs, then the fitting of ends, then whole pieces with their
 * height profiles. Tests of `ends` hand in a run of their own and may read it again afterwards,
 * since it is changed in place. Many expected values follow from the planner's distances: 3.8 m to
 * the road edge, 7.3 m for cuts, 9.8 m for ends. The last tests cover worker counts and overlong
 * lines.
 */
#include "roads/StreetPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "roads/Streets.h"
#include "roads/TestGround.h"

using namespace vw;
using namespace vw::roads;
using street_roads::Plan;

namespace {

// Flat ground at 0 over 648 m with the route along z = 300 at height 0.
std::unique_ptr<test_ground::TestGround> flatWithRoute(std::vector<route::Ring> rings = {}) {
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [](float, float) { return 0.0f; });
    t->rings = std::move(rings);
    t->straightRoute(0, 640, 300, 0);
    return t;
}

scenery::Street village(scenery::Points points, float width = 5) {
    scenery::Street s;
    s.points = std::move(points);
    s.width = width;
    return s;
}

// The planner's own runLength is in an unnamed namespace and cannot be called from here.
float runLength(const std::vector<Plan> &run) {
    float l = 0;
    for (size_t i = 1; i < run.size(); ++i) l += length(run[i] - run[i - 1]);
    return l;
}

} // namespace

TEST(StreetPlanning, ResamplingKeepsPointsAtMostTwoMetresApart) {
    auto t = flatWithRoute();
    // Each count is ⌈length / 2⌉ steps plus the first point: 8.3 m takes 5 steps of 1.66 m, so 6
    // points; 15 m takes 8 steps and 20 m exactly 10.
    for (auto [len, count] : std::vector<std::pair<float, size_t>> {{8.3f, 6}, {15, 9}, {20, 11}}) {
        const auto runs = street_roads::pieces({{100, 100}, {100 + len, 100}}, t->ground(), {0, 0});
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].size(), count) << len;
        EXPECT_NEAR(length(runs[0][1] - runs[0][0]), len / float(count - 1), 1e-4f);
    }
    EXPECT_TRUE(street_roads::pieces({{100, 100}, {107.9f, 100}}, t->ground(), {0, 0}).empty());
    EXPECT_TRUE(street_roads::pieces({}, t->ground(), {0, 0}).empty());
    // The offset moves scenery points into the world.
    EXPECT_EQ(street_roads::pieces({{0, 0}, {20, 0}}, t->ground(), {100, 100})[0][0], (Plan {100, 100}));
}

// The samples fall on even z, so the crossing street loses 294 to 306 and keeps 250 to 292 and 308
// to 350. The parallel street escapes the cut at 10 m, but each of its segments is within 13 m of
// the route and runs along it. The perpendicular one comes as close as 8 m and stays because of
// its direction.
TEST(StreetPlanning, StreetsAreCutWhereTheyRunOnTheRoad) {
    auto t = flatWithRoute();
    // Across the route at a right angle: two runs, nothing within 7.3 m of the route line.
    const auto crossing = street_roads::pieces({{200, 250}, {200, 350}}, t->ground(), {0, 0});
    ASSERT_EQ(crossing.size(), 2u);
    for (const auto &run : crossing)
        for (const Plan p : run) EXPECT_GE(std::fabs(p.z - 300), 7.3f);
    EXPECT_LT(crossing[0].back().z, 300);
    EXPECT_GT(crossing[1].front().z, 300);
    // 20 m parallel to the route 10 m beside it: it only doubles the route and goes.
    EXPECT_TRUE(street_roads::pieces({{200, 290}, {220, 290}}, t->ground(), {0, 0}).empty());
    // The same 20 m at a right angle stays.
    EXPECT_EQ(street_roads::pieces({{200, 272}, {200, 292}}, t->ground(), {0, 0}).size(), 1u);
}

TEST(StreetPlanning, APerpendicularStreetGetsThreeMetreFilletsAndItsMouth6_8MetresOut) {
    auto t = flatWithRoute();
    std::vector<Plan> run;
    // The last point is z = 290.5, which is 9.5 m from the route line and so just within reach of
    // an end.
    for (float z = 250; z <= 291.5f; z += 1.5f) run.push_back({300, z});
    auto ends = street_roads::ends(run, t->ground(), 2.5f);
    EXPECT_FALSE(ends[0]);
    ASSERT_TRUE(ends[1]);
    const street_roads::StreetEnd &e = *ends[1];
    EXPECT_NEAR(e.approach.z, 1, 1e-6f);
    EXPECT_NEAR(e.normal.z, -1, 1e-6f);
    EXPECT_NEAR(e.mouth.z, 300 - 6.8f, 1e-4f);
    EXPECT_NEAR(e.mouth.x, 300, 1e-4f);
    // The right angle asks for a 3.5 m radius, which is cut to 3. The centres then lie 3.8 + 3 =
    // 6.8 m from the route line and 2.5 + 3 = 5.5 m beside the street's axis.
    for (const street_roads::Corner &c : {e.cornerA, e.cornerB}) {
        EXPECT_NEAR(c.centre.z, 300 - 6.8f, 1e-4f);
        EXPECT_NEAR(length(c.centre - c.roadTangent), 3.0f, 1e-4f);
        EXPECT_NEAR(c.roadTangent.z, 300 - 3.8f, 1e-4f);
        EXPECT_NEAR(std::fabs(c.streetTangent.x - 300), 2.5f, 1e-4f);
        EXPECT_NEAR(c.streetTangent.z, 300 - 6.8f, 1e-4f);
        EXPECT_NEAR(std::fabs(c.centre.x - 300), 5.5f, 1e-4f);
    }
    EXPECT_NEAR(e.cornerA.centre.x + e.cornerB.centre.x, 600, 1e-4f);
    // The run now ends exactly at the mouth.
    EXPECT_EQ(run.back(), e.mouth);
}

TEST(StreetPlanning, EndsNeedARoadWithin9_8MetresAndAHeadingIntoIt) {
    auto t = flatWithRoute();
    struct Case {
        Plan from, to;
        bool end;
    };
    // The two slanted streets differ in how much of their heading points at the road: 21 of 45.2 m
    // is 0.46, past the 0.35 needed, while 2 of 50 m is 0.04.
    const std::vector<Case> cases = {
        {{300, 250}, {300, 290}, false}, // 10 m short of the route line
        {{300, 250}, {300, 291}, true},  // 9 m
        {{260, 270}, {300, 291}, true},  // at an angle, still heading in
        {{250, 289}, {300, 291}, false}, // leaving at a shallow angle
    };
    for (const Case &c : cases) {
        std::vector<Plan> run;
        const int n = 20;
        for (int i = 0; i <= n; ++i) run.push_back(c.from + (c.to - c.from) * (float(i) / n));
        const auto e = street_roads::ends(run, t->ground(), 2.5f);
        EXPECT_EQ(bool(e[1]), c.end) << c.from.x << "," << c.from.z;
        if (e[1]) {
            // The mouth lies on the street's side of the road edge.
            EXPECT_LT(e[1]->mouth.z, 300 - 3.8f);
            EXPECT_LT(dot(e[1]->approach, e[1]->normal), -0.35f);
        }
    }
}

TEST(StreetPlanning, AShortRunBetweenTwoRoadsKeepsOnlyItsNearerEnd) {
    // A ring north of the route: a 25 m run from its edge to the route.
    auto t = flatWithRoute({{300, 250, 10}});
    auto runs = street_roads::pieces({{300, 262}, {300, 298}}, t->ground(), {0, 0});
    ASSERT_EQ(runs.size(), 1u);
    std::vector<Plan> run = runs[0];
    EXPECT_LT(runLength(run), 30);
    // Both distances are taken before `ends` runs, because fitting changes the run's end points.
    const float dStart = t->lines.nearestOf(run.front().x, run.front().z, true)->distance;
    const float dEnd = t->lines.nearestOf(run.back().x, run.back().z, true)->distance;
    const auto e = street_roads::ends(run, t->ground(), 2.5f);
    EXPECT_NE(bool(e[0]), bool(e[1]));
    // At equal distances the start is the one kept, hence the ≤.
    EXPECT_EQ(bool(e[0]), dStart <= dEnd);
}

TEST(StreetPlanning, OnlyVillageStreetsOffTheRingsArePlanned) {
    auto t = flatWithRoute();
    scenery::Street s = village({{300, 200}, {300, 299}});
    // The same street unchanged gives one piece, so the empty results for its copies below come
    // from the kind or the ring flag alone.
    EXPECT_EQ(street_roads::planStreet(s, {0, 0}, t->ground()).size(), 1u);
    for (uint8_t kind : {1, 2, 7}) {
        scenery::Street other = s;
        other.kind = kind;
        EXPECT_TRUE(street_roads::planStreet(other, {0, 0}, t->ground()).empty());
    }
    s.ring = true;
    EXPECT_TRUE(street_roads::planStreet(s, {0, 0}, t->ground()).empty());
    EXPECT_TRUE(street_roads::planStreet(village({}), {0, 0}, t->ground()).empty());
}

TEST(StreetPlanning, TheProfileBlendsFromTheGroundIntoTheRoad) {
    auto t = flatWithRoute();
    const auto pieces = street_roads::planStreet(village({{300, 200}, {300, 299}}), {0, 0}, t->ground());
    ASSERT_EQ(pieces.size(), 1u);
    const street_roads::Piece &p = pieces[0];
    ASSERT_FALSE(p.ends[0]);
    ASSERT_TRUE(p.ends[1]);
    const street_profile::Profile &f = p.profile;
    ASSERT_TRUE(f.junctions[1]);
    EXPECT_EQ(f.junctions[1]->grad, 0);
    EXPECT_NEAR(f.junctions[1]->edgePoint.z, 300 - 3.8f, 1e-4f);
    // The mouth lies 6.8 m from the route line and the edge 3.8 m, which leaves 3 m between them.
    EXPECT_NEAR(f.junctions[1]->gap, 3, 1e-4f);
    // Samples: the run's points, then 6 into the road (i − 3 < 2.5 for i = 0 … 5).
    EXPECT_EQ(f.along.size(), p.points.size() + 6);
    // In the open the street lies 0.08 m over the ground; on the road 0.25 m over it.
    EXPECT_NEAR(f.heights.front(), 0.08f, 1e-5f);
    EXPECT_NEAR(f.heights.back(), 0.25f, 1e-5f);
    // The street has to climb from 0.08 m to 0.25 m without a dip; the small margin allows for
    // rounding.
    for (size_t j = 1; j < f.heights.size(); ++j) EXPECT_GE(f.heights[j], f.heights[j - 1] - 1e-6f);
    // Sides belong to the points of the run; the six samples on the road have none.
    ASSERT_EQ(f.sides.size(), p.points.size());
    EXPECT_TRUE(f.sides.back());
    EXPECT_TRUE(f.nearJunction.back());
    // 45 m and more from the junction the sides are the ground's own heights.
    EXPECT_FALSE(f.nearJunction.front());
    EXPECT_NEAR((*f.sides.front())[0], 0.08f, 1e-5f);
    for (float w : p.halfWidths) EXPECT_EQ(w, 2.5f);
}

TEST(StreetPlanning, APieceWithoutJunctionsHasNoSides) {
    auto t = flatWithRoute();
    const auto pieces = street_roads::planStreet(village({{100, 100}, {100, 150}}), {0, 0}, t->ground());
    ASSERT_EQ(pieces.size(), 1u);
    const street_profile::Profile &f = pieces[0].profile;
    // There is no road to run into, so no samples are added beyond the run's own points.
    EXPECT_EQ(f.heights.size(), pieces[0].points.size());
    for (size_t i = 0; i < f.sides.size(); ++i) {
        EXPECT_FALSE(f.sides[i]);
        EXPECT_FALSE(f.nearJunction[i]);
    }
    for (float h : f.heights) EXPECT_NEAR(h, 0.08f, 1e-5f);
}

TEST(StreetPlanning, FillAndSmooth) {
    // Values at 0 and 10: the sample at 5 takes the earlier one; nothing at all gives 0.
    EXPECT_EQ(street_profile::fill({0, 5, 10}, {1.0f, std::nullopt, 3.0f}), (std::vector<float> {1, 1, 3}));
    EXPECT_EQ(street_profile::fill({0, 4, 10}, {std::nullopt, std::nullopt, 3.0f}), (std::vector<float> {3, 3, 3}));
    EXPECT_EQ(street_profile::fill({0, 1}, {std::nullopt, std::nullopt}), (std::vector<float> {0, 0}));
    // The window is ±4 m, both ends included.
    const std::vector<float> pos {0, 2, 4, 6, 8, 10}, val {0, 0, 0, 6, 0, 0};
    // The single 6 is spread by averaging: at position 2 the window holds 0, 2, 4 and 6, which
    // gives 6 / 4; at 10 it holds just three positions, which gives 6 / 3.
    const std::vector<float> s = street_profile::smooth(pos, val);
    const std::vector<float> want {0, 6.0f / 4, 6.0f / 5, 6.0f / 5, 6.0f / 4, 6.0f / 3};
    for (size_t i = 0; i < s.size(); ++i) EXPECT_FLOAT_EQ(s[i], want[i]) << i;
}

TEST(StreetPlanning, TheSameOnOneAndEightWorkers) {
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [](float x, float z) { return 0.02f * x + 3 * std::sin(z * 0.05f); });
    t->rings = {{450, 200, 12}};
    t->straightRoute(0, 640, 300, 0);
    for (Vec3 &p : t->route.points) p.y = 0.02f * p.x + 3 * std::sin(p.z * 0.05f) + 0.1f;
    t->setRoute(t->route.points);
    std::vector<scenery::Street> streets;
    // The first street of each pair reaches the route from z = 180, the second from z = 420. Each
    // has a bend, and the width of the first grows from 4 to 6.3 m.
    for (int i = 0; i < 24; ++i) {
        const float x = 40 + 23.0f * float(i);
        streets.push_back(village({{x, 180}, {x + 7, 240}, {x - 3, 296}}, 4 + 0.1f * float(i)));
        streets.push_back(village({{x, 420}, {x + 11, 360}, {x, 302}}, 5));
    }
    // Heads straight for the centre of the ring at (450, 200), so that planning against a ring is
    // compared as well.
    streets.push_back(village({{400, 200}, {437, 200}}));
    const auto one = street_roads::plan(streets, {0, 0}, t->ground(), 1);
    const auto eight = street_roads::plan(streets, {0, 0}, t->ground(), 8);
    ASSERT_EQ(one.size(), streets.size());
    ASSERT_EQ(eight.size(), streets.size());
    size_t withEnds = 0;
    for (size_t s = 0; s < one.size(); ++s) {
        ASSERT_EQ(one[s].size(), eight[s].size());
        for (size_t k = 0; k < one[s].size(); ++k) {
            const auto &a = one[s][k], &b = eight[s][k];
            ASSERT_EQ(a.points.size(), b.points.size());
            // Compared byte for byte instead of with a tolerance, so that a result depending on
            // the worker or the order would show even in the last bit.
            EXPECT_EQ(std::memcmp(a.points.data(), b.points.data(), a.points.size() * sizeof(Plan)), 0);
            ASSERT_EQ(a.profile.heights.size(), b.profile.heights.size());
            EXPECT_EQ(std::memcmp(a.profile.heights.data(), b.profile.heights.data(), a.profile.heights.size() * 4), 0);
            EXPECT_EQ(std::memcmp(a.profile.slopes.data(), b.profile.slopes.data(), a.profile.slopes.size() * 4), 0);
            withEnds += a.ends[0].has_value() + a.ends[1].has_value();
        }
    }
    // Keeps the test from passing on streets that hardly meet a road, where the junction code
    // would go uncompared.
    EXPECT_GT(withEnds, 20u);
}

TEST(StreetPlanning, ALineLongerThanAnyStreetIsNotPlanned) {
    auto t = flatWithRoute();
    // 60 km is over the limit for a street, 100 m is not. At 2 m spacing the 1e9 line would need
    // about 500 million points, so it has to be refused before resampling.
    EXPECT_TRUE(street_roads::pieces({{100, 100}, {100, 60100}}, t->ground(), {0, 0}).empty());
    EXPECT_TRUE(street_roads::pieces({{100, 100}, {100, 1e9f}}, t->ground(), {0, 0}).empty());
    EXPECT_EQ(street_roads::pieces({{100, 100}, {100, 200}}, t->ground(), {0, 0}).size(), 1u);
    std::vector<mesh::Vertex> out;
    scenery::Street track;
    // planStreet turns kind 1 away whatever its length, so the limit is tried on `ribbon`
    // separately.
    track.kind = 1;
    track.width = 3;
    track.points = {{100, 100}, {100, 60100}};
    streets::ribbon(track, t->ground(), look::Look::builtIn(false), {0, 0}, out);
    EXPECT_TRUE(out.empty());
}
