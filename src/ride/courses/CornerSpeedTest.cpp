#include "ride/courses/CornerSpeed.h"

#include "ride/courses/Route.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace tarvik {
namespace {

// On the equator one degree is the same length both ways, so a shape in metres maps directly.
constexpr double metersPerDegree = 111194.92664455873;

Route routeThrough(const std::vector<std::pair<double, double>>& xy, bool loop)
{
    Route route;
    route.loop = loop;
    route.lengthMeters = 10.0 * static_cast<double>(xy.size() - 1);
    route.spacingMeters = 10;
    for (std::size_t i = 0; i < xy.size(); ++i)
        route.points.push_back({10.0 * i, xy[i].second / metersPerDegree, xy[i].first / metersPerDegree, 0, 0});
    return route;
}

// 500 m east, then 500 m north: a right-angle bend at point 50.
Route rightAngle()
{
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i <= 50; ++i)
        xy.emplace_back(10.0 * i, 0);
    for (int i = 1; i <= 50; ++i)
        xy.emplace_back(500, 10.0 * i);
    return routeThrough(xy, false);
}

TEST(CornerSpeedTest, SmallAndStraightCoursesGetTheCeiling)
{
    Route three = routeThrough({{0, 0}, {10, 0}, {10, 10}}, false);
    EXPECT_EQ(CornerSpeed(three).limits, std::vector<double>(3, 40.0));
    Route zeroLength = rightAngle();
    zeroLength.lengthMeters = 0;
    const CornerSpeed flat(zeroLength);
    EXPECT_EQ(flat.limits, std::vector<double>(101, 40.0));
    EXPECT_EQ(flat.limitMPS(250), 40);
    EXPECT_TRUE(CornerSpeed(Route {}).limits.empty());

    // Straight roads in every direction, the ends included.
    for (const auto& [east, north] : {std::pair {7.0, 3.0}, std::pair {0.0, 10.0}, std::pair {-10.0, 0.0},
                                      std::pair {-6.0, -8.0}}) {
        std::vector<std::pair<double, double>> line;
        for (int i = 0; i <= 100; ++i)
            line.emplace_back(east * i, north * i);
        const CornerSpeed straight(routeThrough(line, false));
        for (double limit : straight.limits)
            EXPECT_EQ(limit, 40) << east << " " << north;
    }
}

TEST(CornerSpeedTest, ARightAngleBendSlowsTheRiderBeforeIt)
{
    const CornerSpeed corner(rightAngle());
    ASSERT_EQ(corner.limits.size(), 101u);
    // r = 2 s / (π/2), limit = √(7.84532 (r − 2.7 + 5.4 / (1 − cos(π/4)))).
    constexpr double atBend = 14.944884795637064;
    // Points 49 and 50 see the turn; the look-ahead carries it 3 points (30 m) back.
    for (int i = 46; i <= 50; ++i)
        EXPECT_NEAR(corner.limits[i], atBend, 1e-6) << i;
    // Earlier points rise along the braking envelope, one step of 7.84532 × 10 per point.
    double expected = atBend;
    for (int i = 45; i >= 0; --i) {
        expected = std::min(40.0, std::sqrt(expected * expected + 78.4532));
        EXPECT_NEAR(corner.limits[i], expected, 1e-6) << i;
    }
    EXPECT_NEAR(corner.limits[45], 17.37247194716008, 1e-6);
    EXPECT_EQ(corner.limits[0], 40);
    for (int i = 51; i <= 100; ++i)
        EXPECT_EQ(corner.limits[i], 40) << i;

    // Between points the limit is interpolated; outside the course it is the end's limit.
    EXPECT_NEAR(corner.limitMPS(455), (corner.limits[45] + corner.limits[46]) / 2, 1e-12);
    EXPECT_EQ(corner.limitMPS(-20), corner.limits[0]);
    EXPECT_EQ(corner.limitMPS(5000), corner.limits[100]);
}

TEST(CornerSpeedTest, ALoopBrakesAcrossTheStartLine)
{
    // A 1 km square with its corners at points 0, 25, 50 and 75.
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < 25; ++i)
        xy.emplace_back(10.0 * i, 0);
    for (int i = 0; i < 25; ++i)
        xy.emplace_back(250, 10.0 * i);
    for (int i = 0; i < 25; ++i)
        xy.emplace_back(250 - 10.0 * i, 250);
    for (int i = 0; i < 25; ++i)
        xy.emplace_back(0, 250 - 10.0 * i);
    xy.emplace_back(0, 0);
    const Route square = routeThrough(xy, true);
    const CornerSpeed corner(square);
    ASSERT_EQ(corner.limits.size(), 101u);

    // The corner on the start line slows the end of the lap as every other corner slows its run-in.
    EXPECT_NEAR(corner.limits[99], corner.limits[24], 1e-9);
    EXPECT_NEAR(corner.limits[90], corner.limits[15], 1e-9);
    EXPECT_LT(corner.limits[0], 40);
    EXPECT_EQ(corner.limits[100], corner.limits[0]);

    const double length = square.lengthMeters;
    EXPECT_EQ(corner.limitMPS(length), corner.limitMPS(0));
    EXPECT_NEAR(corner.limitMPS(length + 5), corner.limitMPS(5), 1e-12);
    EXPECT_EQ(corner.limitMPS(-30), corner.limitMPS(0));
}

TEST(CornerSpeedTest, OneLimitIsNoLimit)
{
    CornerSpeed single;
    single.lengthMeters = 100;
    single.limits = {3};
    EXPECT_EQ(single.limitMPS(50), 40);
}

} // namespace
} // namespace tarvik
