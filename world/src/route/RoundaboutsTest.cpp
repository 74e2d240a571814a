#include "route/Roundabouts.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vw::route {
namespace {

// Points 2 m apart along x, at height 10 + x / 100.
std::vector<Vec3> straight(int n) {
    std::vector<Vec3> p;
    for (int i = 0; i < n; ++i) p.push_back({2.0f * i, 10 + 0.02f * i, 0});
    return p;
}

std::vector<float> stationsOf(size_t n) {
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = 2.0f * float(i);
    return s;
}

TEST(Roundabouts, AStretchThroughARingGoesAroundIt) {
    auto pts = straight(100);
    auto st = stationsOf(pts.size());
    const Ring ring {100, 0, 12};
    rings::insert(pts, st, {ring});
    EXPECT_EQ(pts.size(), st.size());
    // Nothing is left inside the capture radius but the circle's own path, which runs
    // counterclockwise seen from above: in from the west, round by the south (z > 0) first.
    float minDistance = 1e9f, firstZ = 0;
    bool sawArc = false;
    for (const Vec3 &p : pts) {
        const float d = std::hypot(p.x - ring.cx, p.z - ring.cz);
        minDistance = std::min(minDistance, d);
        if (!sawArc && std::fabs(d - ring.radius) < 0.01f) {
            sawArc = true;
            firstZ = p.z;
        }
    }
    EXPECT_NEAR(minDistance, ring.radius, 0.05f);
    EXPECT_TRUE(sawArc);
    EXPECT_GT(firstZ, 0.0f);
    // Stations rise and heights stay between the ends.
    for (size_t i = 1; i < st.size(); ++i) EXPECT_GT(st[i], st[i - 1]);
    for (const Vec3 &p : pts) EXPECT_TRUE(p.y >= 10 && p.y <= 10 + 0.02f * 99 + 1e-4f);
    // The points before the ring are untouched.
    EXPECT_EQ(pts[5].x, 10.0f);
}

TEST(Roundabouts, StretchesAtTheEndsAreLeftAlone) {
    // The ring covers points 0..3: caught only from point 2 on; the route's first points stay.
    auto pts = straight(60);
    auto st = stationsOf(pts.size());
    rings::insert(pts, st, {{0, 0, 0}});
    EXPECT_EQ(pts[0].x, 0.0f);
    EXPECT_EQ(pts[1].x, 2.0f);
    // A ring over the last two points abandons that ring.
    auto tail = straight(60);
    auto tailSt = stationsOf(tail.size());
    const auto before = tail;
    rings::insert(tail, tailSt, {{118, 0, 0}});
    EXPECT_EQ(tail, before);
    // Fewer than five points: skipped.
    auto few = straight(4);
    auto fewSt = stationsOf(4);
    rings::insert(few, fewSt, {{2, 0, 5}});
    EXPECT_EQ(few.size(), 4u);
}

TEST(Roundabouts, NearlyTheSameBearingStillGoesAround) {
    // In and out on the same side: the exit angle is pushed a full turn on.
    std::vector<Vec3> pts;
    for (int i = 0; i < 30; ++i) pts.push_back({-60.0f + 2 * i, 0, -10});
    for (int i = 0; i < 30; ++i) pts.push_back({-2.0f - 2 * i, 0, -11});
    auto st = stationsOf(pts.size());
    const Ring ring {0, 0, 12};
    rings::insert(pts, st, {ring});
    float turned = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const float a0 = std::atan2(-(pts[i - 1].z - ring.cz), pts[i - 1].x - ring.cx);
        const float a1 = std::atan2(-(pts[i].z - ring.cz), pts[i].x - ring.cx);
        float d = a1 - a0;
        while (d > M_PI) d -= 2 * M_PI;
        while (d < -M_PI) d += 2 * M_PI;
        if (std::hypot(pts[i].x, pts[i].z) < 12.1f) turned += d;
    }
    EXPECT_GT(turned, 5.0f); // a whole turn less the half radians at entry and exit
}

TEST(Roundabouts, WeightRisesAndFallsAroundASpan) {
    Route r;
    r.rings = {{100, 140}};
    r.length = 1000;
    EXPECT_EQ(r.roundabout(30, 60, 20), 0.0f);  // more than 60 m ahead
    EXPECT_EQ(r.roundabout(161, 60, 20), 0.0f); // more than 20 m behind
    EXPECT_FLOAT_EQ(r.roundabout(50, 60, 20), 1.0f);
    EXPECT_FLOAT_EQ(r.roundabout(150, 60, 20), 1.0f);
    EXPECT_NEAR(r.roundabout(45, 60, 20), 0.5f, 1e-6);
    for (float d = 0; d < 300; d += 0.5f) EXPECT_LE(r.roundabout(d, 60, 20), 1.0f);
    // On a loop a span near the end is found just after the start.
    Route loop;
    loop.isLoop = true;
    loop.length = 1000;
    loop.rings = {{990, 999}};
    EXPECT_GT(loop.roundabout(5, 60, 20), 0.5f);
    EXPECT_EQ(Route {}.roundabout(5, 60, 20), 0.0f);
}

TEST(Roundabouts, PreparationRecordsEverySpan) {
    // A straight course 400 m north through one ring, passed once: one span inside it.
    RouteInput in;
    in.isLoop = false;
    for (int i = 0; i <= 200; ++i) in.points.push_back({46 + 2.0 * i / 111194.9266, 14, 100});
    auto r = Route::prepareRound(in, {{0, -200, 10}});
    ASSERT_TRUE(std::holds_alternative<Route>(r));
    const Route &route = std::get<Route>(r);
    ASSERT_EQ(route.rings.size(), 1u);
    EXPECT_GT(route.rings[0].end, route.rings[0].start);
    EXPECT_GT(route.roundabout((route.rings[0].start + route.rings[0].end) / 2, 60, 20), 0.99f);
}

} // namespace
} // namespace vw::route
