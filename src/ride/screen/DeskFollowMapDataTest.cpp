#include "ride/screen/DeskFollowMapData.h"
#include "ride/screen/testing/DeskFollowMapDataInternals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tarvik {
namespace {

// A course straight north from 47° N, `count` points over `length` metres, flat then steep.
Route north(std::string id, int count, double length, bool loop = false)
{
    Route route;
    route.id = std::move(id);
    route.loop = loop;
    route.lengthMeters = length;
    for (int i = 0; i < count; ++i) {
        const double d = count > 1 ? length * i / (count - 1) : 0;
        route.points.push_back({d, 47.0 + d / RideFollowMap::metresPerDegreeLatitude, 8.0, 0, i < count / 2 ? 0.0 : 0.08});
    }
    return route;
}

TEST(DeskFollowMapData, TheCacheKeysOnTheCourseIdAndItsNumberOfPoints)
{
    const int before = DeskFollowMapDataInternals::builds();
    const auto a = DeskFollowMapData::of(north("a", 10, 1000));
    ASSERT_TRUE(a);
    EXPECT_EQ(DeskFollowMapData::of(north("a", 10, 1000)), a);
    // Same id and count, other points: still the cached data.
    EXPECT_EQ(DeskFollowMapData::of(north("a", 10, 5000)), a);
    EXPECT_NE(DeskFollowMapData::of(north("a", 11, 1000)), a);
    const auto b = DeskFollowMapData::of(north("b", 10, 1000));
    EXPECT_NE(DeskFollowMapData::of(north("a", 10, 1000)), b);
    EXPECT_EQ(DeskFollowMapDataInternals::builds() - before, 4); // a, a with 11 points, b, a again

    // A course of one point has no data, and asking again does not build again.
    EXPECT_FALSE(DeskFollowMapData::of(north("one", 1, 0)));
    const int afterOne = DeskFollowMapDataInternals::builds();
    EXPECT_FALSE(DeskFollowMapData::of(north("one", 1, 0)));
    EXPECT_EQ(DeskFollowMapDataInternals::builds(), afterOne);
}

TEST(DeskFollowMapData, RunsTakeTheirBandColours)
{
    EXPECT_EQ(DeskFollowMapData::color(RouteGradeBand::descent), 0x5C9EEDu);
    EXPECT_EQ(DeskFollowMapData::color(RouteGradeBand::flat), 0x73BF7Au);
    EXPECT_EQ(DeskFollowMapData::color(RouteGradeBand::gentle), 0xEDC94Du);
    EXPECT_EQ(DeskFollowMapData::color(RouteGradeBand::moderate), 0xF2943Du);
    EXPECT_EQ(DeskFollowMapData::color(RouteGradeBand::steep), 0xE35445u);
    EXPECT_EQ(DeskFollowMapData::color(RouteGradeBand::wall), 0x942933u);
    const DeskFollowMapData data(*RideFollowMap::of(north("c", 10, 900)));
    ASSERT_EQ(data.runs.size(), 2u);
    EXPECT_EQ(data.runs[0].color, 0x73BF7Au);
    EXPECT_EQ(data.runs[1].color, 0xE35445u);
    EXPECT_TRUE(data.finish);
}

TEST(DeskFollowMapData, AFrameDrawsOnlyWhatTheCameraSeesWithTheCourseRunningUp)
{
    // 100 km north in 10 m steps; the camera in the middle sees about a kilometre of it.
    const DeskFollowMapData data(*RideFollowMap::of(north("long", 10001, 100000)));
    FollowMapCamera camera;
    camera.lat = 47.0 + 50000 / RideFollowMap::metresPerDegreeLatitude;
    camera.lon = 8.0;
    camera.width = 800;
    camera.height = 600;
    FollowMapFrame frame;
    data.frame(camera, frame);
    ASSERT_EQ(frame.lineCount, 2u); // the band changes at the camera
    std::size_t points = 0;
    for (std::size_t i = 0; i < frame.lineCount; ++i) {
        for (const auto& p : frame.lines[i].points) {
            EXPECT_NEAR(p.x, 400, 0.01);
            EXPECT_GT(p.y, -2000);
            EXPECT_LT(p.y, 2600);
        }
        points += frame.lines[i].points.size();
    }
    EXPECT_LT(points, 1000u);
    EXPECT_GT(points, 50u);

    // Facing east, what lies north of the centre shows to its left.
    camera.heading = 90;
    const auto ahead = data.project(camera, {camera.lat + 100 / RideFollowMap::metresPerDegreeLatitude, 8.0});
    EXPECT_LT(ahead.x, 400);
    EXPECT_NEAR(ahead.y, 300, 0.01);
    camera.heading = 0;
    const auto up = data.project(camera, {camera.lat + 100 / RideFollowMap::metresPerDegreeLatitude, 8.0});
    EXPECT_NEAR(up.x, 400, 0.01);
    EXPECT_NEAR(300 - up.y, 100 / camera.metersPerPoint(), 0.01);
}

TEST(DeskFollowMapData, StretchesBreakAtBandChangesWithoutGaps)
{
    const DeskFollowMapData data(*RideFollowMap::of(north("mid", 101, 1000)));
    FollowMapCamera camera;
    camera.lat = 47.0 + 500 / RideFollowMap::metresPerDegreeLatitude;
    camera.lon = 8.0;
    camera.width = 400;
    camera.height = 400;
    camera.distanceMeters = 2063.6;
    FollowMapFrame frame;
    data.frame(camera, frame);
    ASSERT_EQ(frame.lineCount, 2u);
    EXPECT_EQ(frame.lines[0].color, 0x73BF7Au);
    EXPECT_EQ(frame.lines[1].color, 0xE35445u);
    const auto& end = frame.lines[0].points.back();
    const auto& begin = frame.lines[1].points.front();
    EXPECT_FLOAT_EQ(end.x, begin.x);
    EXPECT_FLOAT_EQ(end.y, begin.y);
    // The whole course is in view: its first and last points are the ends of the stretches.
    EXPECT_NEAR(frame.lines[0].points.front().y, frame.start.y, 0.01);
    ASSERT_TRUE(frame.finish);
    EXPECT_NEAR(frame.lines[1].points.back().y, frame.finish->y, 0.01);
}

} // namespace
} // namespace tarvik
