/*
 * Checks the outline's size limits, proportions and centring, and the projection beneath it for
 * degenerate input.
 */
#include "ride/courses/RouteOutline.h"

#include "ride/courses/Route.h"
#include "ride/courses/RoutePlanarProjection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

// Only latitude and longitude shape an outline, so distance, elevation and grade stay zero.
Route through(const std::vector<std::pair<double, double>>& latLon)
{
    Route route;
    route.lengthMeters = 1000;
    for (const auto& [lat, lon] : latLon)
        route.points.push_back({0, lat, lon, 0, 0});
    return route;
}

TEST(RouteOutlineTest, TooSmallDrawingsAndCoursesHaveNoOutline)
{
    const Route two = through({{46, 14}, {46.01, 14.01}});
    EXPECT_FALSE(RouteOutline::points(two, 6, 100));
    EXPECT_FALSE(RouteOutline::points(two, 100, 8));
    EXPECT_FALSE(RouteOutline::points(through({{46, 14}}), 100, 100));
    // Just over the limit: the inset drawing is still 0.5 by 0.5.
    EXPECT_TRUE(RouteOutline::points(two, 8.5, 8.5));
}

TEST(RouteOutlineTest, TheShapeKeepsItsProportionsWithNorthUp)
{
    // A square of 0.01° at 60° north is twice as high as it is wide on the ground.
    const Route square = through({{60, 10}, {60.01, 10}, {60.01, 10.01}, {60, 10.01}});
    // The margins leave 200 by 100, and the height sets the scale: 100 / 0.01° = 10,000 per
    // degree.
    const auto points = RouteOutline::points(square, 208, 108);
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 4u);
    const auto& p = *points;
    // Drawing y grows downwards, so the southern point p[0] has the larger value.
    const double height = p[0].y - p[1].y;
    const double width = p[2].x - p[1].x;
    EXPECT_GT(height, 0); // north is up
    EXPECT_NEAR(width / height, std::cos(60.005 * M_PI / 180), 1e-9);
    EXPECT_NEAR(height, 100, 1e-9);                // the height fills the inset drawing
    EXPECT_NEAR((p[1].x + p[2].x) / 2, 104, 1e-9); // centred
    EXPECT_NEAR(p[0].y, 104, 1e-9);
}

TEST(RouteOutlineTest, ANorthSouthCourseIsAVerticalLineInTheMiddle)
{
    const auto points = RouteOutline::points(through({{46, 14}, {46.005, 14}, {46.01, 14}}), 100, 100);
    ASSERT_TRUE(points);
    for (const DrawingPoint& point : *points)
        EXPECT_NEAR(point.x, 50, 0.01);
    EXPECT_NEAR((*points)[0].y, 96, 1e-9);
    EXPECT_NEAR((*points)[2].y, 4, 1e-9);

    const auto projection = RoutePlanarProjection::make({{46, 14}, {46.01, 14}});
    ASSERT_TRUE(projection);
    EXPECT_EQ(projection->lonSpan, RoutePlanarProjection::minimumSpan);
    EXPECT_FALSE(RoutePlanarProjection::make({}));
    // A single coordinate is enough for a projection, although an outline needs two.
    const auto dot = RoutePlanarProjection::make({{46, 14}});
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->latSpan, RoutePlanarProjection::minimumSpan);
}

} // namespace
} // namespace tarvik
