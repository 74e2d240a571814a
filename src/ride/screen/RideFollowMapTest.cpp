#include "ride/screen/RideFollowMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tarvik {
namespace {

constexpr double latitude = 47.0;

double eastDegreesPerMeter()
{
    return 1.0 / (RideFollowMap::metresPerDegreeLongitude * std::cos(latitude * std::numbers::pi / 180));
}

// A straight course of `count` evenly spaced points `length` metres long in compass direction
// `bearing` (0 north, 90 east), with the given grades (the last grade repeats).
Route straight(int count, double length, double bearing, std::vector<double> grades = {0}, bool loop = false)
{
    Route route;
    route.id = "test";
    route.loop = loop;
    route.lengthMeters = length;
    const double b = bearing * std::numbers::pi / 180;
    for (int i = 0; i < count; ++i) {
        const double d = length * i / (count - 1);
        Route::Point p;
        p.d = d;
        p.lat = latitude + d * std::cos(b) / RideFollowMap::metresPerDegreeLatitude;
        p.lon = 8.0 + d * std::sin(b) * eastDegreesPerMeter();
        p.grade = grades[std::min<std::size_t>(i, grades.size() - 1)];
        route.points.push_back(p);
    }
    return route;
}

TEST(RideFollowMap, NeedsTwoPointsAndCutsRunsThatShareTheirBoundary)
{
    EXPECT_FALSE(RideFollowMap::of(Route {}));
    Route one = straight(2, 100, 0);
    one.points.pop_back();
    EXPECT_FALSE(RideFollowMap::of(one));

    // Two points whose bands differ: one run of both, in the first point's band.
    const auto two = RideFollowMap::of(straight(2, 100, 0, {0.0, 0.05}));
    ASSERT_TRUE(two);
    ASSERT_EQ(two->runs.size(), 1u);
    EXPECT_EQ(two->runs[0].band, RouteGradeBand::flat);
    EXPECT_EQ(two->runs[0].points.size(), 2u);

    // One crossing before the last point: two runs sharing the point where the band is first seen.
    const auto crossing = RideFollowMap::of(straight(5, 400, 0, {0.0, 0.0, 0.05, 0.05, 0.05}));
    ASSERT_TRUE(crossing);
    ASSERT_EQ(crossing->runs.size(), 2u);
    EXPECT_EQ(crossing->runs[0].id, 0);
    EXPECT_EQ(crossing->runs[1].id, 1);
    EXPECT_EQ(crossing->runs[0].band, RouteGradeBand::flat);
    EXPECT_EQ(crossing->runs[1].band, RouteGradeBand::moderate);
    EXPECT_EQ(crossing->runs[0].points.size(), 3u);
    EXPECT_EQ(crossing->runs[1].points.size(), 3u);
    EXPECT_EQ(crossing->runs[0].points.back(), crossing->runs[1].points.front());
    EXPECT_EQ(crossing->whole.size(), 5u);
    EXPECT_EQ(crossing->start, crossing->whole.front());
}

TEST(RideFollowMap, AFinishOnlyWhereTheCourseEndsAwayFromItsStart)
{
    // Out and back along a line so the last point lands a chosen distance from the first.
    const auto endingAt = [](double gap) {
        Route route = straight(3, 1000, 0);
        route.points[1].lat = latitude + 500 / RideFollowMap::metresPerDegreeLatitude;
        route.points[2].lat = latitude;
        route.points[2].lon = 8.0 + gap * eastDegreesPerMeter();
        return route;
    };
    EXPECT_FALSE(RideFollowMap::of(endingAt(149.999))->finish);
    EXPECT_FALSE(RideFollowMap::of(endingAt(20))->finish);
    ASSERT_TRUE(RideFollowMap::of(endingAt(150.1))->finish);
    EXPECT_EQ(*RideFollowMap::of(endingAt(150.1))->finish, RideFollowMap::of(endingAt(150.1))->whole.back());
    EXPECT_FALSE(RideFollowMap::of(straight(3, 5000, 90, {0}, true))->finish);
}

TEST(RideFollowMap, HeadingFollowsTheCompass)
{
    for (const double bearing : {0.0, 90.0, 180.0, 270.0, 45.0}) {
        const auto map = RideFollowMap::of(straight(51, 5000, bearing));
        // (The course is laid out with the cosine of its start; the heading uses the mean latitude.)
        EXPECT_NEAR(map->heading(2500, DeskMapRange::near), bearing, 0.05) << bearing;
        EXPECT_NEAR(map->heading(2500, DeskMapRange::far), bearing, 0.05) << bearing;
    }
}

// An L-shaped open course: 5000 m north, then 5000 m east. The heading tells which leg each end
// of the look falls on.
TEST(RideFollowMap, TheLookIsHeldOnAnOpenCourseAndMovesBackPastTheFinish)
{
    Route route = straight(101, 10000, 0);
    for (int i = 50; i <= 100; ++i) {
        const double east = (i - 50) * 100.0;
        route.points[static_cast<std::size_t>(i)].lat = latitude + 5000 / RideFollowMap::metresPerDegreeLatitude;
        route.points[static_cast<std::size_t>(i)].lon = 8.0 + east * eastDegreesPerMeter();
    }
    const auto map = RideFollowMap::of(route);
    // At 5000 m near looks from 4945 m (north leg) to 5198 m (east leg): between north and east.
    const double corner = map->heading(5000, DeskMapRange::near);
    EXPECT_GT(corner, 45);
    EXPECT_LT(corner, 90);
    EXPECT_NEAR(std::tan((90 - corner) * std::numbers::pi / 180), 55.0 / 198.0, 1e-3);
    // Far at 0 looks from 0 to 540: straight north.
    EXPECT_NEAR(map->heading(0, DeskMapRange::far), 0, 1e-9);
    // Past the finish the look moves back onto the last leg: east.
    EXPECT_NEAR(map->heading(10100, DeskMapRange::near), 90, 1e-6);
    EXPECT_NEAR(map->heading(10500, DeskMapRange::far), 90, 1e-6);
    // Far beyond it both ends of the look are held at the finish and the heading reads north.
    EXPECT_EQ(map->heading(20000, DeskMapRange::far), 0);
}

TEST(RideFollowMap, OnALoopTheLookWrapsAroundTheLap)
{
    // A square loop of 4 × 1000 m: north, east, south, west.
    Route route;
    route.id = "loop";
    route.loop = true;
    route.lengthMeters = 4000;
    const double corners[5][2] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    for (int i = 0; i <= 40; ++i) {
        const int leg = std::min(i / 10, 3);
        const double t = (i - leg * 10) / 10.0;
        const double north = corners[leg][0] + (corners[leg + 1][0] - corners[leg][0]) * t;
        const double east = corners[leg][1] + (corners[leg + 1][1] - corners[leg][1]) * t;
        route.points.push_back({i * 100.0, latitude + north / RideFollowMap::metresPerDegreeLatitude,
                                8.0 + east * eastDegreesPerMeter(), 0, 0});
    }
    const auto map = RideFollowMap::of(route);
    // At 20 m near looks from 35 m before the end of the lap (35 m east of the start on the
    // closing leg) to 218 m (north of the start): a little west of north.
    EXPECT_NEAR(map->heading(20, DeskMapRange::near), 360 + std::atan2(-35.0, 218.0) * 180 / std::numbers::pi, 0.05);
    EXPECT_NEAR(map->heading(1500, DeskMapRange::near), 90, 1e-6);
}

TEST(RideFollowMap, CoincidingPositionsGiveNorth)
{
    const auto tiny = RideFollowMap::of(straight(2, 3, 90));
    EXPECT_EQ(tiny->heading(0, DeskMapRange::near), 0);
}

} // namespace
} // namespace tarvik
