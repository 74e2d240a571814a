/*
 * Checks the frame's window, its elevation range and the cutting into sectors on synthetic
 * courses. Their elevations follow simple formulas, so the expected numbers can be worked out by
 * hand.
 */
#include "ride/courses/RouteProfileGeometry.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

Route course(double length, double step, double (*elevation)(double))
{
    Route route;
    route.lengthMeters = length;
    route.spacingMeters = step;
    // Adding 0.5 rounds to the nearest count: 2,000 / 10 gives 200 gaps and 201 points.
    const int count = static_cast<int>(length / step + 0.5);
    for (int i = 0; i <= count; ++i)
        route.points.push_back({step * i, 46, 14, elevation(step * i), 0.01});
    return route;
}

double flat(double)
{
    return 250;
}

double rising(double d)
{
    return 100 + d / 100; // 1 % all the way
}

TEST(RouteProfileGeometryTest, FrameOfTheWholeCourseOrASpan)
{
    const Route route = course(2000, 10, rising);
    const auto whole = RouteProfileGeometry::make(route, std::nullopt, 300, 100);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->start, 0);
    EXPECT_EQ(whole->end, 2000);
    EXPECT_DOUBLE_EQ(whole->low, 100);
    EXPECT_DOUBLE_EQ(whole->range, 20);
    EXPECT_EQ(whole->top, 4);
    EXPECT_EQ(whole->width, 300);
    EXPECT_EQ(whole->height, 100);

    // The negative start is clipped to 0, and the window then covers elevations 100 to 105.
    const auto part = RouteProfileGeometry::make(route, std::pair {-100.0, 500.0}, 300, 100);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->start, 0);
    EXPECT_EQ(part->end, 500);
    EXPECT_DOUBLE_EQ(part->low, 100);
    EXPECT_DOUBLE_EQ(part->range, 6); // 5 m of rise, held at the least range
    // The end is clipped to 2,000 m, so the window rises from 110 to 120.
    const auto late = RouteProfileGeometry::make(route, std::pair {1000.0, 5000.0}, 300, 100);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->end, 2000);
    EXPECT_DOUBLE_EQ(late->low, 110);
    EXPECT_DOUBLE_EQ(late->range, 10);
    // A span between two points considers no point and falls back to the whole course.
    const auto between = RouteProfileGeometry::make(route, std::pair {1001.0, 1002.0}, 300, 100);
    ASSERT_TRUE(between);
    EXPECT_DOUBLE_EQ(between->low, 100);
    EXPECT_DOUBLE_EQ(between->range, 20);

    // Clipping the end to 2,000 puts it before the start at 2,500, so nothing is left to show.
    EXPECT_FALSE(RouteProfileGeometry::make(route, std::pair {2500.0, 3000.0}, 300, 100));
    EXPECT_FALSE(RouteProfileGeometry::make(route, std::pair {800.0, 800.0}, 300, 100));
    EXPECT_FALSE(RouteProfileGeometry::make(Route {}, std::nullopt, 300, 100));
}

TEST(RouteProfileGeometryTest, AFlatCourseRunsAlongTheBottomOfTheBand)
{
    const auto frame = RouteProfileGeometry::make(course(1000, 10, flat), std::nullopt, 200, 104);
    ASSERT_TRUE(frame);
    // All elevations are equal, so the range is the minimum of 6 and every point sits at the low
    // end, y = 94.
    EXPECT_EQ(frame->range, 6);
    for (const auto& sector : frame->sectors(250, 50, false)) {
        for (const DrawingPoint& point : sector.line)
            EXPECT_DOUBLE_EQ(point.y, 4 + 0.9 * (104 - 4));
    }
}

TEST(RouteProfileGeometryTest, SectorsOnAGrid)
{
    // The window is 1,700 m over a width of 170, so 100 m take 10 units; elevations run from 115
    // to 132.
    const auto frame = RouteProfileGeometry::make(course(4000, 10, rising), std::pair {1500.0, 3200.0}, 170, 100);
    ASSERT_TRUE(frame);
    // The grid lines fall on 1,000, 2,000 and 3,000, and the first and last pieces are cut by the
    // window.
    const auto sectors = frame->sectors(1000, 100, true);
    ASSERT_EQ(sectors.size(), 3u);
    EXPECT_EQ(sectors[0].from, 1500);
    EXPECT_EQ(sectors[0].to, 2000);
    EXPECT_EQ(sectors[1].from, 2000);
    EXPECT_EQ(sectors[1].to, 3000);
    EXPECT_EQ(sectors[2].from, 3000);
    EXPECT_EQ(sectors[2].to, 3200);
    // Points at 1500, 1600 … 1900 and 2000, placed across the 1,700 m window.
    ASSERT_EQ(sectors[0].line.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(sectors[0].line[i].x, 170.0 * (100.0 * i) / 1700, 1e-9) << i;
    EXPECT_EQ(sectors[2].line.size(), 3u); // 3000, 3100, 3200
    EXPECT_DOUBLE_EQ(sectors[0].grade, 0.01);
    // The highest point of the window is at the top of the band, the lowest at 9/10 below it.
    EXPECT_NEAR(sectors[2].line.back().y, 4, 1e-9);
    // 96 is the height of 100 less the top margin of 4, which puts the lowest point at 90.4.
    EXPECT_NEAR(sectors[0].line.front().y, 4 + 0.9 * 96, 1e-9);

    // Without the grid, pieces count from the window's start, so the cuts fall at 1,500 and 2,500
    // and only the last piece is short.
    const auto free = frame->sectors(1000, 100, false);
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0].from, 1500);
    EXPECT_EQ(free[0].to, 2500);
    EXPECT_EQ(free[1].to, 3200);
    // A sector length of zero would never advance, so it yields no pieces.
    EXPECT_TRUE(frame->sectors(0, 100, true).empty());
}

} // namespace
} // namespace tarvik
