/*
 * Drives prepareRound with small made-up routes and checks its refusals, the sampling, the host
 * table and the turns. north and circle build the inputs, while errorOf and prepared unpack the
 * result, the one as a text and the other as a Route.
 */
#include "route/Route.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vw::route {
namespace {

// Points `metres` apart due north of (46, 14).
RouteInput north(std::vector<double> metres, std::optional<bool> loop) {
    RouteInput in;
    in.isLoop = loop;
    for (double m : metres) in.points.push_back({46 + m / 111194.9266, 14, 100});
    return in;
}

const char *errorOf(const RouteInput &in) {
    auto r = Route::prepareRound(in, {});
    auto *e = std::get_if<RouteError>(&r);
    return e ? e->message : "ok";
}

// std::get throws if the input was refused, which fails the calling test.
Route prepared(const RouteInput &in) { return std::get<Route>(Route::prepareRound(in, {})); }

RouteInput circle(int n, double radius, std::optional<double> length = std::nullopt) {
    RouteInput in;
    in.isLoop = true;
    in.length = length;
    // The first point is not repeated at the end; prepareRound closes the loop itself. Heights run
    // from 95 to 105.
    for (int i = 0; i < n; ++i) {
        double t = 2 * M_PI * i / n;
        in.points.push_back({46 + radius * std::sin(t) / 111195.0, 14 + radius * std::cos(t) / 77000.0, 100 + 5 * std::sin(t)});
    }
    return in;
}

} // namespace

TEST(RoutePrepare, RefusesWithItsSixTexts) {
    EXPECT_STREQ(errorOf({}), "route has no points");
    // 0.4 m is within the 0.5 m thinning distance, so one point is left. 3 m gives points at 0, 2
    // and 3, one short of the four needed; as a loop the same input is walked out and back, 6 m,
    // and gives four.
    EXPECT_STREQ(errorOf(north({0, 0.4}, false)), "route needs at least two distinct points");
    EXPECT_STREQ(errorOf(north({0, 3}, false)), "route is too short");
    EXPECT_STREQ(errorOf(north({0, 5}, false)), "ok");
    EXPECT_STREQ(errorOf(north({0, 3}, std::nullopt)), "ok"); // under 30 m apart: a loop
    RouteInput nan = north({0, 100, 200}, false);
    nan.points.back().ele = NAN;
    EXPECT_STREQ(errorOf(nan), "route has non-finite coordinates");
    RouteInput wide;
    wide.isLoop = false;
    wide.points = {{46, 14, 0}, {50.5, 20.5, 0}}; // about 500 km by 500 km of ground grid
    EXPECT_STREQ(errorOf(wide), "route is too large");
    EXPECT_STREQ(errorOf(north({0, 600000}, false)), "route is too long"); // about 8300 stored tiles
}

TEST(RoutePrepare, LoopsAndOpenRoutes) {
    Route open = prepared(north({0, 5}, false));
    ASSERT_EQ(open.points.size(), 4u); // 0, 2, 4 and the end point
    EXPECT_NEAR(open.length, 5, 0.01);
    EXPECT_FALSE(open.isLoop);
    Route loop = prepared(circle(200, 150));
    EXPECT_TRUE(loop.isLoop);
    EXPECT_NE(loop.points.front(), loop.points.back());
    EXPECT_NEAR(loop.length, 2 * M_PI * 150, 10);
    for (float g : loop.grades) EXPECT_LE(std::fabs(g), 0.3f);
    // No length was given, so hostFrame returns an empty table and the world length.
    EXPECT_TRUE(loop.host.empty());
    EXPECT_EQ(loop.hostLength, double(loop.length));
}

TEST(RouteSampling, WrapsOnLoopsAndClampsOpenRoutes) {
    Route loop = prepared(circle(200, 150));
    for (float d : {10.0f, 400.0f}) {
        // One lap more or less has to land on the same spot.
        Vec3 a = loop.pointAt(d), b = loop.pointAt(d + loop.length), c = loop.pointAt(d - loop.length);
        EXPECT_NEAR(a.x, b.x, 0.05);
        EXPECT_NEAR(a.z, c.z, 0.05);
        auto ca = loop.curve(d), cb = loop.curve(d + loop.length);
        EXPECT_NEAR(ca.first, cb.first, 0.05);
    }
    Route open = prepared(north({0, 100, 200}, false));
    EXPECT_EQ(open.sample(-5).position, open.points.front());
    EXPECT_EQ(open.sample(open.length + 5).position, open.points.back());
    auto s = open.sample(0);
    EXPECT_NEAR(s.dz, -1, 1e-3); // north is minus z
    EXPECT_EQ(open.atHost(-10), 0.0f);
    EXPECT_EQ(open.atHost(1e6), open.length);
}

TEST(RouteSampling, HostTableMapsBothWays) {
    Route open = prepared([] {
        auto in = north({0, 100, 200, 300, 400}, false);
        // Differs from the 400 m on the ground, so the table has to rescale.
        in.length = 410;
        return in;
    }());
    ASSERT_EQ(open.host.size(), 5u);
    for (double h : {0.0, 55.0, 205.0, 410.0}) EXPECT_NEAR(open.toHost(open.atHost(h)), h, 0.5) << h;
    Route loop = prepared(circle(100, 150, 1000.0));
    EXPECT_NEAR(loop.atHost(123), loop.atHost(1123), 1e-3);
}

TEST(RouteTurns, FindsTheTurnOfAnOutAndBack) {
    std::vector<double> m;
    for (int i = 0; i <= 50; ++i) m.push_back(i * 10);
    for (int i = 49; i >= 0; --i) m.push_back(i * 10 + 0.0);
    // The ends coincide, so isLoop has to be given as false or the route would be closed into a
    // loop.
    RouteInput in = north({}, false);
    for (size_t i = 0; i < m.size(); ++i)
        in.points.push_back({46 + m[i] / 111194.9266, 14, 100}); // back along the same road
    Route r = prepared(in);
    ASSERT_EQ(r.turns.size(), 1u);
    // The way out is 500 m, and smoothing pulls the tip in a little, so the turn is compared with
    // half the finished length.
    EXPECT_NEAR(r.turns[0], r.length / 2, 20);
}

} // namespace vw::route
