/*
 * Checks the frame's geometry on a 1000 m course that is flat for 500 m and then climbs. Most
 * expected numbers follow from a window's start and length and the drawing size, worked out beside
 * the checks. Colours, outline snapping and the tweened position are tested through their own
 * static functions.
 */
#include "ride/start/RouteElevationFrame.h"

#include "ride/engine/testing/RideEngineFixture.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// A straight 1000 m course climbing 5 % after its first half.
Route halfClimb(bool loop = false)
{
    Route route = straightRoute(1000, 5, [](double d) { return d < 500 ? 0.0 : 0.05; });
    route.loop = loop;
    return route;
}

// Reads the first area without a check, so a test must first make sure that areas is not empty.
double leftEdge(const RouteElevationFrame& frame) { return frame.areas.front().outline.front().x; }
double rightEdge(const RouteElevationFrame& frame) { return frame.areas.back().outline.back().x; }

TEST(RouteElevationFrame, TheFollowingWindowIsCutAtTheEndsOfACourseThatIsNotALoop)
{
    const Route route = halfClimb();
    // At 20 m the window is 0...70 m: the rider sits at 20/70 of the width.
    auto frame = RouteElevationFrame::make(route, route.position(20, false), std::nullopt, 700, 100, 1);
    ASSERT_FALSE(frame.areas.empty());
    ASSERT_TRUE(frame.marker);
    EXPECT_NEAR(frame.marker->x, 200, 1e-6);
    EXPECT_NEAR(leftEdge(frame), 0, 1e-6);

    // 10 m before the end: L - 60 ... L, with the finish line at the right edge.
    frame = RouteElevationFrame::make(route, route.position(990, false), std::nullopt, 600, 100, 1);
    // The window is 940...1000 m, so the rider at 990 m sits at 50/60 of 600. The lap line at 1000
    // m lands on 600.
    EXPECT_NEAR(frame.marker->x, 500, 1e-6);
    ASSERT_FALSE(frame.lapLineX.empty());
    EXPECT_NEAR(frame.lapLineX.back(), 600, 1e-6);
    EXPECT_NEAR(rightEdge(frame), 600, 1e-6);
}

TEST(RouteElevationFrame, AFlatStretchSitsAtMidHeight)
{
    const Route route = halfClimb();
    // The height of 106 less the top margin of 6 leaves 100 to draw in, of which the profile uses
    // nine tenths.
    const auto frame = RouteElevationFrame::make(route, route.position(100, false), std::nullopt, 100, 106, 1);
    ASSERT_TRUE(frame.marker);
    // Range 6 m centred on the flat: the dot is half-way down the drawn band.
    EXPECT_NEAR(frame.marker->y, 6 + 0.5 * 100 * 0.9, 1e-6);
}

// The rider at 600 m is half-way through the span of 400...800 m, so there must be both dimmed and
// bright sectors, with the last one bright. The later span of 1200...1500 m has its end cut to
// 1000 m, before its start, and gives an empty frame.
TEST(RouteElevationFrame, WithASpanTheRiddenSectorsAreDimmed)
{
    const Route route = halfClimb();
    const auto frame = RouteElevationFrame::make(route, route.position(600, false), std::pair(400.0, 800.0), 400, 100, 2);
    ASSERT_FALSE(frame.areas.empty());
    int dimmed = 0;
    for (const auto& area : frame.areas)
        dimmed += area.opacity < 1 ? 1 : 0;
    EXPECT_GT(dimmed, 0);
    EXPECT_LT(dimmed, static_cast<int>(frame.areas.size()));
    EXPECT_DOUBLE_EQ(frame.areas.back().opacity, 1.0);

    // A span wholly past the end of the course draws nothing.
    EXPECT_TRUE(RouteElevationFrame::make(route, route.position(600, false), std::pair(1200.0, 1500.0), 400, 100, 1).areas.empty());
}

TEST(RouteElevationFrame, GradesTakeTheirBandsColour)
{
    struct Case {
        double grade;
        std::array<int, 3> colour;
    };
    // Apart from the first, each grade is the exact lower bound of its band and must already take
    // that band's colour; -0.031 lies just below the bound at -3 %.
    for (const Case& c : {Case {-0.031, {92, 158, 237}}, Case {-0.03, {115, 191, 122}}, Case {0.01, {237, 201, 77}},
                          Case {0.04, {242, 148, 61}}, Case {0.07, {227, 84, 69}}, Case {0.10, {148, 41, 51}}})
        EXPECT_EQ(RouteElevationFrame::gradeColour(c.grade), c.colour) << c.grade;
}

TEST(RouteElevationFrame, OnlyTheOuterEdgesOfAnAreaSnapToDevicePixels)
{
    RouteProfileGeometry::Sector sector;
    sector.line = {{10.26, 5}, {20.26, 6}, {30.26, 7}};
    const auto outline = RouteElevationFrame::area(sector, 50, 2);
    ASSERT_EQ(outline.size(), 5u);
    // At scale 2, 10.26 becomes 20.52, rounds to 21 and gives 10.5. The right edge goes from 30.26
    // to 30.5 in the same way, while the inner 20.26 is left alone.
    EXPECT_DOUBLE_EQ(outline[0].x, 10.5);
    EXPECT_DOUBLE_EQ(outline[0].y, 50);
    EXPECT_DOUBLE_EQ(outline[2].x, 20.26);
    EXPECT_DOUBLE_EQ(outline[3].x, 30.5);
    EXPECT_DOUBLE_EQ(outline[4].y, 50);
}

TEST(RouteElevationFrame, TheFramePositionFollowsTheDistanceTween)
{
    const Route route = halfClimb();
    const RoutePosition published = route.position(100, false);
    RideMotion motion;
    // The tween holds 100 before its start, is half-way at 0.54 s and rests at 110 once it is
    // over. Without a motion the published 100 m is used.
    motion.distance = RideTween {100, 110, Date(1000)};
    EXPECT_NEAR(RouteElevationFrame::framePosition(route, published, motion, Date(999)).distanceMeters, 100, 1e-9);
    EXPECT_NEAR(RouteElevationFrame::framePosition(route, published, motion, Date(1000.54)).distanceMeters, 105, 1e-9);
    EXPECT_NEAR(RouteElevationFrame::framePosition(route, published, motion, Date(1002)).distanceMeters, 110, 1e-9);
    EXPECT_NEAR(RouteElevationFrame::framePosition(route, published, std::nullopt, Date(1002)).distanceMeters, 100, 1e-9);
}

} // namespace
} // namespace tarvik::testing
