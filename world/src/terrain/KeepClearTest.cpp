#include "terrain/KeepClear.h"

#include "roads/TestGround.h"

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
    const look::Look look = look::Look::builtIn(false);
    const auto outlines = keep_clear::outlines(&sc, g, {{0, 0, 0}, {100, 0, 0}}, {}, look);
    ASSERT_EQ(outlines.size(), 2u);
    ASSERT_EQ(outlines[0].size(), 48u);
    for (const scenery::Point &p : outlines[0]) EXPECT_NEAR(std::hypot(p[0] - 50, p[1] - 30), 14, 1e-4);
    EXPECT_NEAR(outlines[0][0][0], 64, 1e-4);
    EXPECT_NEAR(outlines[0][12][1], 44, 1e-4); // a quarter round
    EXPECT_NEAR(outlines[1][0][0], 84, 1e-4);  // a ring of radius 0 still keeps 4 m clear
    // Without scenery: none, even with rings in the road lines.
    EXPECT_TRUE(keep_clear::outlines(nullptr, g, {{0, 0, 0}, {100, 0, 0}}, {}, look).empty());
}

// A village street that meets the road keeps its mouth clear, ahead of the rings; a gravel track
// and a hidden street keep nothing. A ring the route runs through keeps its circle, then the four
// fillets where the road meets it.
TEST(KeepClearOutlines, StreetMouthsFirstThenEachRingsCircleAndFillets) {
    auto t = roads::test_ground::TestGround::plane(3, 3, 0, 0, [](float, float) { return 0.0f; });
    t->rings = {{200, 300, 12}};
    t->straightRoute(0, 640, 300, 0);
    t->grid.roadLines = t->lines;
    scenery::SceneryData d;
    auto street = [](scenery::Points points, uint8_t kind, bool hidden) { return scenery::Street {std::move(points), 5, hidden, kind}; };
    d.streets = {street({{470, 200}, {500, 299}}, 0, false), street({{100, 200}, {120, 299}}, 1, false),
                 street({{400, 200}, {420, 299}}, 0, true)};
    const scenery::Scenery sc(d, 0, 0);
    const auto outlines = keep_clear::outlines(&sc, t->grid, t->route.points, t->islands, look::Look::builtIn(false));
    ASSERT_EQ(outlines.size(), 1u + 1u + 4u);
    EXPECT_GE(outlines[0].size(), 22u);
    for (const scenery::Point &p : outlines[0]) {
        EXPECT_GT(p[0], 450) << "the village street's mouth, not the track's or the hidden street's";
        EXPECT_GT(p[1], 280);
    }
    EXPECT_EQ(outlines[1].size(), 48u);
    for (size_t i = 2; i < outlines.size(); ++i) {
        ASSERT_EQ(outlines[i].size(), 14u) << i;
        for (const scenery::Point &p : outlines[i]) EXPECT_LT(std::hypot(p[0] - 200, p[1] - 300), 40) << i;
    }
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
