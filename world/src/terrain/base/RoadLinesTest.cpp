#include "terrain/base/RoadLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using vw::Vec3;
using namespace vw::road_lines;

namespace road_lines_test {

RoadLines straight(std::vector<RingCircle> rings = {}) {
    // 0 → 100 m along x at z = 0, 10 m high, then on to 200 m rising to 20 m.
    return RoadLines::build({{0, 10, 0}, {100, 10, 0}, {200, 20, 0}}, {0, 100, 200}, false, rings);
}

TEST(RoadLines, CountsRouteSegmentsOpenAndLooped) {
    EXPECT_EQ(RoadLines::build({{0, 0, 0}, {10, 0, 0}}, {0, 10}, false, {}).routeCount(), 1u);
    const RoadLines loop2 = RoadLines::build({{0, 0, 0}, {10, 0, 0}}, {0, 10}, true, {});
    ASSERT_EQ(loop2.routeCount(), 2u);
    EXPECT_EQ(loop2.segments()[1], (std::array<float, 4> {10, 0, 0, 0}));
    const RoadLines loop3 = RoadLines::build({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {0, 10, 24}, true, {});
    EXPECT_EQ(loop3.routeCount(), 3u);
    EXPECT_EQ(RoadLines::build({{0, 0, 0}}, {0}, false, {}).segments().size(), 0u);
    // Missing distances count as 0.
    EXPECT_EQ(RoadLines::build({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {}, false, {}).distances()[1], 0);
}

TEST(RoadLines, RingsAreFortyEightSegmentsWithBlendedHeights) {
    const RoadLines r = straight({{50, 30, 6}, {150, 0, 0}});
    ASSERT_EQ(r.segments().size(), 2u + 2 * 48);
    ASSERT_EQ(r.rings().size(), 2u);
    // The first ring's first segment starts at angle 0, the last closes at 2π.
    EXPECT_FLOAT_EQ(r.segments()[2][0], 56);
    EXPECT_NEAR(r.segments()[2 + 47][2], 56, 1e-4);
    EXPECT_NEAR(r.segments()[2 + 47][3], 30, 1e-4);
    // A ring of radius 0: 48 segments of no length at its centre.
    for (uint32_t k = 0; k < 48; ++k) EXPECT_EQ(r.segments()[2 + 48 + k], (std::array<float, 4> {150, 0, 150, 0}));
    // Its height is the inverse-distance blend of the three route points, 150, 50 and 50 m away.
    const double w0 = 1 / std::pow(150.0 * 150 + 4, 2), w1 = 1 / std::pow(50.0 * 50 + 4, 2), w2 = w1;
    EXPECT_NEAR(r.heights()[2 + 48][0], (10 * w0 + 10 * w1 + 20 * w2) / (w0 + w1 + w2), 1e-4);
}

TEST(RoadLines, CellIndexWidensEachBoxByOneCell) {
    const RoadLines r = RoadLines::build({{24, 0, 0}, {24, 0, 10}}, {0, 10}, false, {});
    for (int32_t c = -1; c <= 3; ++c) EXPECT_EQ(r.cell(c, 0).size(), c >= 0 && c <= 2 ? 1u : 0u) << c;
    EXPECT_EQ(r.cell(1, -1).size(), 1u);
    EXPECT_EQ(r.cell(1, 2).size(), 0u);
}

TEST(RoadLines, NearestOfWithinTwentyFourMetres) {
    const RoadLines r = straight();
    auto at24 = r.nearestOf(50, 24, false);
    ASSERT_TRUE(at24);
    EXPECT_FLOAT_EQ(at24->distance, 24);
    EXPECT_FLOAT_EQ(at24->along, 50);
    EXPECT_FLOAT_EQ(at24->height, 10);
    EXPECT_EQ(at24->line, RoadHit::Line::Route);
    EXPECT_FALSE(r.nearestOf(50, 24.01f, false));
    // Along and height grow along the second segment.
    const auto on = r.nearestOf(150, -3, true);
    ASSERT_TRUE(on);
    EXPECT_FLOAT_EQ(on->along, 150);
    EXPECT_FLOAT_EQ(on->height, 15);
    EXPECT_FLOAT_EQ(on->dir[0], 1);
}

TEST(RoadLines, RouteWinsTiesAndRingsAreOptional) {
    // (50, 10) lies 10 m from the route and 5 m from the ring of radius 5 around (50, 20).
    const RoadLines r = straight({{50, 20, 5}});
    const auto ring = r.nearestOf(50, 10, true);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->line, RoadHit::Line::Ring);
    EXPECT_TRUE(std::isnan(ring->along));
    EXPECT_FLOAT_EQ(ring->ringRadius, 5);
    EXPECT_FLOAT_EQ(ring->ringCentre[1], 20);
    EXPECT_EQ(r.nearestOf(50, 10, false)->line, RoadHit::Line::Route);
    // Equally far (7.5 m) from the route and from a ring of radius 0 at (50, 15): the route.
    const auto tie = straight({{50, 15, 0}}).nearestOf(50, 7.5f, true);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->line, RoadHit::Line::Route);
    // On the ring far from the route: nothing without rings.
    const RoadLines far = straight({{50, 100, 5}});
    EXPECT_FALSE(far.nearestOf(50, 95, false));
    EXPECT_TRUE(far.nearestOf(50, 95, true));
}

TEST(RoadLines, ZeroLengthSegmentPointsAlongX) {
    const RoadLines r = RoadLines::build({{5, 0, 5}, {5, 0, 5}, {15, 0, 5}}, {0, 0, 10}, false, {});
    const RoadHit h = r.near(0, 8, 9);
    EXPECT_EQ(h.dir, (std::array<float, 2> {1, 0}));
    EXPECT_EQ(h.point, (std::array<float, 2> {5, 5}));
    EXPECT_EQ(h.along, 0);
}

TEST(RoadLines, BrokenPointsNeverHang) {
    // A point at −1.6e29 and NaN: a cell is named, nothing is found, nothing loops.
    const RoadLines r = RoadLines::build({{-1.6e29f, 0, 0}, {0, 0, 0}}, {0, 1.6e29f}, false, {{NAN, 0, 3}});
    EXPECT_FALSE(r.nearestOf(-1.6e29f, 0, true));
    EXPECT_FALSE(r.nearestOf(NAN, NAN, true));
}

} // namespace road_lines_test
