#include "terrain/base/RoadLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vw;
using namespace vw::terrain::road_lines;

namespace {

route::Route routeOf(std::vector<Vec3> points, bool loop = false) {
    route::Route r;
    r.points = std::move(points);
    r.isLoop = loop;
    float d = 0;
    for (size_t i = 0; i < r.points.size(); ++i) {
        if (i > 0) d += std::hypot(r.points[i].x - r.points[i - 1].x, r.points[i].z - r.points[i - 1].z);
        r.distances.push_back(d);
    }
    r.length = d;
    return r;
}

// A straight route along x at z = 0, rising 1 m per 100 m, from x = 0 to 200 in 10 m steps.
route::Route straight() {
    std::vector<Vec3> p;
    for (int i = 0; i <= 20; ++i) p.push_back({10.0f * i, 0.01f * 10.0f * i, 0});
    return routeOf(p);
}

const std::vector<route::Ring> kNoRings;

} // namespace

TEST(RoadLines, ACourseWithoutSceneryAnswersNothingEvenOnTheRoute) {
    const RoadLines lines = RoadLines::build(straight(), nullptr);
    EXPECT_EQ(lines.segmentCount(), 0u);
    EXPECT_FALSE(lines.nearestOf(50, 0, true));
    EXPECT_FALSE(lines.nearestOf(50, 0, false));
}

TEST(RoadLines, SegmentCountsFollowTheRouteShape) {
    struct Case {
        std::vector<Vec3> points;
        bool loop;
        size_t segments;
    };
    const std::vector<Case> cases = {
        {{}, false, 0},
        {{{0, 0, 0}}, false, 0},
        {{{0, 0, 0}, {10, 0, 0}}, false, 1},
        {{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, true, 3},
    };
    for (const Case &c : cases) {
        const RoadLines lines = RoadLines::build(routeOf(c.points, c.loop), &kNoRings);
        EXPECT_EQ(lines.segmentCount(), c.segments);
        EXPECT_EQ(lines.routeCount(), c.segments);
    }
    // The loop's last segment closes back to the first point.
    const RoadLines loop = RoadLines::build(routeOf({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, true), &kNoRings);
    EXPECT_EQ(loop.segments()[2].start, (Plan {0, 10}));
    EXPECT_EQ(loop.segments()[2].end, (Plan {0, 0}));
}

TEST(RoadLines, TheLimitIs24MetresInclusive) {
    const RoadLines lines = RoadLines::build(straight(), &kNoRings);
    struct Case {
        float x, z;
        bool hit;
    };
    for (const Case &c : std::vector<Case> {{50, 24, true}, {50, -24, true}, {50, 24.01f, false}, {50, 0, true}, {230, 0, false}}) {
        const auto h = lines.nearestOf(c.x, c.z, false);
        EXPECT_EQ(bool(h), c.hit) << c.x << "," << c.z;
        if (h) {
            EXPECT_NEAR(h->distance, std::fabs(c.z), 1e-5f);
            EXPECT_EQ(h->line, Line::Route);
        }
    }
}

TEST(RoadLines, AlongAndHeightFollowTheRoute) {
    const RoadLines lines = RoadLines::build(straight(), &kNoRings);
    for (float x : {0.0f, 13.0f, 55.5f, 100.0f, 199.0f}) {
        const auto h = lines.nearestOf(x, 3, false);
        ASSERT_TRUE(h);
        EXPECT_NEAR(h->along, x, 1e-4f);
        EXPECT_NEAR(h->height, 0.01f * x, 1e-5f);
        EXPECT_NEAR(h->point.x, x, 1e-4f);
        EXPECT_EQ(h->dir, (Plan {1, 0}));
        EXPECT_EQ(h->ringRadius, 0);
    }
}

TEST(RoadLines, AZeroLengthSegmentPointsEastFromItsStart) {
    const RoadLines lines = RoadLines::build(routeOf({{5, 2, 5}, {5, 2, 5}}), &kNoRings);
    const RoadHit h = lines.near(0, 8, 9);
    EXPECT_EQ(h.dir, (Plan {1, 0}));
    EXPECT_EQ(h.point, (Plan {5, 5}));
    EXPECT_EQ(h.along, 0);
    EXPECT_FLOAT_EQ(h.distance, 5);
}

TEST(RoadLines, RingsAnswerWithTheirCircleAndRouteHeights) {
    // A ring 60 m beside the middle of the route, radius 10.
    const std::vector<route::Ring> rings = {{100, 60, 10}};
    const RoadLines lines = RoadLines::build(straight(), &rings);
    EXPECT_EQ(lines.segmentCount(), 20u + 48u);
    // On the ring, more than 24 m from the route: rings only with them.
    EXPECT_FALSE(lines.nearestOf(100, 50, false));
    const auto h = lines.nearestOf(100, 50.5f, true);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->line, Line::Ring);
    EXPECT_EQ(h->ringCentre, (Plan {100, 60}));
    EXPECT_EQ(h->ringRadius, 10);
    EXPECT_TRUE(std::isnan(h->along));
    EXPECT_NEAR(h->distance, 0.5f, 0.05f);
    // The inverse-distance mean takes the heights of the nearest route stretch (about 1.0 there).
    EXPECT_NEAR(h->height, 1.0f, 0.05f);
}

TEST(RoadLines, ATieGoesToTheRouteSegment) {
    // A ring whose circle touches the route's line at (100, 0): its vertex at θ = π/2 lies on
    // the route line, so both answer distance 0 there.
    const std::vector<route::Ring> rings = {{100, -10, 10}};
    const RoadLines lines = RoadLines::build(straight(), &rings);
    const auto h = lines.nearestOf(100, 0, true);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->distance, 0);
    EXPECT_EQ(h->line, Line::Route);
}

TEST(RoadLines, EverySegmentWithin24MetresIsListedInTheCell) {
    const std::vector<route::Ring> rings = {{100, 30, 12}};
    const RoadLines lines = RoadLines::build(straight(), &rings);
    for (float x = -30; x < 240; x += 3.7f)
        for (float z = -30; z < 70; z += 3.3f) {
            // Brute force over every segment against the one-cell answer.
            float best = 1e30f;
            for (uint32_t s = 0; s < lines.segmentCount(); ++s) best = std::min(best, lines.near(s, x, z).distance);
            const auto h = lines.nearestOf(x, z, true);
            if (best <= 24) {
                ASSERT_TRUE(h) << x << "," << z;
                EXPECT_EQ(h->distance, best);
            } else {
                EXPECT_FALSE(h);
            }
        }
}

TEST(RoadLines, BrokenPointsNeverHang) {
    // A point at −1.6e29 and a ring at NaN: no cell lists billions of entries, nothing is found,
    // nothing loops.
    const RoadLines r = RoadLines::build({{-1.6e29f, 0, 0}, {0, 0, 0}}, {0, 1.6e29f}, false, {{NAN, 0, 3}});
    EXPECT_FALSE(r.nearestOf(-1.6e29f, 0, true));
    EXPECT_FALSE(r.nearestOf(NAN, NAN, true));
}

TEST(RoadLines, PointsBuildTheRouteLinesEvenWithoutRings) {
    // The terrain build's own lines: the route is always there, open or looped.
    const std::vector<Vec3> p {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}};
    EXPECT_EQ(RoadLines::build(p, {0, 100, 200}, false, {}).routeCount(), 2u);
    EXPECT_EQ(RoadLines::build(p, {0, 100, 200}, true, {}).routeCount(), 3u);
    const auto hit = RoadLines::build(p, {0, 100, 200}, false, {}).nearestOf(50, 5, false);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5, 1e-5f);
}
