/*
 * Checks the course map's geometry and the texts beside it. The courses run due east at latitude
 * 45, so height falls to its minimum and the width alone decides the scale. That lets the expected
 * canvas positions be worked out by hand.
 */
#include "ride/hud/RideCourseMap.h"
#include "ride/hud/RideCourseReadings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tarvik {
namespace {

// Points are 10 m apart by distance, whatever their longitudes span. The divisor is at least 1 so
// that a single point does not divide by zero.
std::vector<Route::Point> line(int count, double lonSpan, double lat = 45)
{
    std::vector<Route::Point> out;
    for (int i = 0; i < count; ++i)
        out.push_back({i * 10.0, lat, lonSpan * i / std::max(count - 1, 1), 0, 0});
    return out;
}

TEST(RideCourseMap, ThinningKeepsTheEndsAndLeavesShortCoursesAlone)
{
    const auto points = line(3001, 0.1);
    const auto thin = RideCourseMap::thinned(points, 3000);
    ASSERT_EQ(thin.size(), 3000u);
    EXPECT_EQ(thin.front(), points.front());
    EXPECT_EQ(thin.back(), points.back());
    EXPECT_EQ(RideCourseMap::thinned(line(2000, 0.1), 3000).size(), 2000u);
    // A limit below 2 cannot keep both ends, so the list comes back whole.
    EXPECT_EQ(RideCourseMap::thinned(points, 1).size(), 3001u);
    // Five points to three: indexes 0, 2, 4.
    const auto five = line(5, 0.1);
    const auto three = RideCourseMap::thinned(five, 3);
    EXPECT_EQ(three, (std::vector<Route::Point> {five[0], five[2], five[4]}));
}

TEST(RideCourseMap, AShortCourseFitsAndStaysCentred)
{
    EXPECT_FALSE(RideCourseMap::make(line(1, 0), 8));
    const auto m = RideCourseMap::make(line(50, 0.01), 8);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->width, 0.01 * 111320 * std::cos(std::numbers::pi / 4), 0.01); // 787.2 m
    EXPECT_DOUBLE_EQ(m->height, 1);
    const auto f = m->fit(250, 112, 45, 0.009);
    EXPECT_NEAR(f.scale, 230 / m->width, 1e-9); // 0.292 points per metre, above 1/8
    EXPECT_FALSE(f.overflowsX);
    EXPECT_FALSE(f.overflowsY);
    const auto start = m->project(f, 45, 0);
    const auto end = m->project(f, 45, 0.01);
    // The course fills the 250 wide canvas less 10 on each side, so its ends land at 10 and 240.
    EXPECT_NEAR(start.x, 10, 1e-6);
    EXPECT_NEAR(end.x, 240, 1e-6);
    EXPECT_NEAR(start.y, 56, 1e-6);
}

TEST(RideCourseMap, ALongCourseOverflowsAndFollowsTheRider)
{
    const auto m = RideCourseMap::make(line(200, 0.127), 8);
    ASSERT_TRUE(m);
    const auto f = m->fit(250, 112, 45, 0.1);
    // The course is about 10 km wide; fitting it would need some 0.023 points per metre, so the
    // limit of 8 m per point sets the scale at 1/8.
    EXPECT_DOUBLE_EQ(f.scale, 0.125);
    EXPECT_TRUE(f.overflowsX);
    EXPECT_FALSE(f.overflowsY);
    // The shift equals the rider's own distance from the middle, which puts the rider at 250 / 2 =
    // 125.
    const auto rider = m->project(f, 45, 0.1);
    EXPECT_NEAR(rider.x, 125, 1e-6) << "the rider stays in the middle across";
    EXPECT_NEAR(rider.y, 56, 1e-6);
    EXPECT_EQ(RideCourseMap::fade(true).inset, 0.15);
    EXPECT_TRUE(RideCourseMap::fade(true).clearEnds);
    EXPECT_FALSE(RideCourseMap::fade(false).clearEnds);
}

TEST(RideCourseMap, SplitIsTheFirstPointPastTheLapDistance)
{
    const auto points = line(5, 0.01); // at 0, 10, 20, 30, 40 m
    EXPECT_EQ(RideCourseMap::split(points, -1), 0u);
    // A point exactly at the lap distance counts as ridden, so 0 gives index 1, and 40, the last
    // point, gives the full count of 5.
    EXPECT_EQ(RideCourseMap::split(points, 0), 1u);
    EXPECT_EQ(RideCourseMap::split(points, 25), 3u);
    EXPECT_EQ(RideCourseMap::split(points, 40), 5u);
}

TEST(RideCourseReadings, GradeSpeedAndDistanceTexts)
{
    const DecimalSymbols en;
    RoutePosition p;
    p.grade = 0.025;
    // The grade is a fraction, shown as a signed percentage; 12345 m reads as 12.3 km.
    const auto r = RideCourseReadings::make(p, 32.44, 12345, en);
    EXPECT_EQ(r.grade, "+2.5");
    EXPECT_EQ(r.gradeSpoken, "Gradient +2.5 percent");
    EXPECT_EQ(r.speed, "32.4");
    EXPECT_EQ(r.distance, "12.3");
    // A missing speed shows a dash, while a negative or NaN distance reads as zero.
    const auto none = RideCourseReadings::make(p, std::nullopt, -5, en);
    EXPECT_EQ(none.speed, "\u2014");
    EXPECT_EQ(none.distance, "0.0");
    EXPECT_EQ(RideCourseReadings::make(p, 1, std::nan(""), en).distance, "0.0");
}

} // namespace
} // namespace tarvik
