#include "terrain/KeepClear.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain;

namespace keep_clear_test {

TEST(KeepClearOutlines, ACircleFourMetresOutsideEachRing) {
    grid::Grid g;
    g.roadLines = road_lines::RoadLines::build({{0, 0, 0}, {100, 0, 0}}, {0, 100}, false, {{50, 30, 10}, {80, -40, 0}});
    scenery::SceneryData d;
    const scenery::Scenery sc(d, 0, 0);
    const auto outlines = keep_clear::outlines(&sc, g);
    ASSERT_EQ(outlines.size(), 2u);
    ASSERT_EQ(outlines[0].size(), 48u);
    for (const scenery::Point &p : outlines[0]) EXPECT_NEAR(std::hypot(p[0] - 50, p[1] - 30), 14, 1e-4);
    EXPECT_NEAR(outlines[0][0][0], 64, 1e-4);
    EXPECT_NEAR(outlines[0][12][1], 44, 1e-4); // a quarter round
    EXPECT_NEAR(outlines[1][0][0], 84, 1e-4);  // a ring of radius 0 still keeps 4 m clear
    // Without scenery: none, even with rings in the road lines.
    EXPECT_TRUE(keep_clear::outlines(nullptr, g).empty());
}

TEST(KeepClearOutlines, BoxesGrowByOneMetreAndEmptyOnesHoldNothing) {
    const auto boxed = keep_clear::boxed({{{0, 0}, {10, 5}, {4, -2}}, {}});
    ASSERT_EQ(boxed.size(), 2u);
    EXPECT_EQ(boxed[0].box, (std::array<float, 4> {-1, -3, 11, 6}));
    EXPECT_EQ(boxed[0].points.size(), 3u);
    EXPECT_GT(boxed[1].box[0], boxed[1].box[2]);
    EXPECT_GT(boxed[1].box[1], boxed[1].box[3]);
}

} // namespace keep_clear_test
