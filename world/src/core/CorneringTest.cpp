/*
 * Checks the bend motion on a straight, level route, where nothing turns and the expected lateral,
 * lean and cut are known beforehand. The path helpers are tried alone, then follow is run frame by
 * frame on one record.
 */
#include "core/Cornering.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vw {
namespace {

route::Route straight() {
    route::RouteInput in;
    in.isLoop = false;
    // 51 points 10 m apart along a meridian, at 111194.9266 m to a degree: 500 m, so d = 200 falls
    // on point 20.
    for (int i = 0; i <= 50; ++i) in.points.push_back({46 + i * 10 / 111194.9266, 14, 100});
    return std::get<route::Route>(route::Route::prepareRound(in, {}));
}

} // namespace

TEST(CorneringPath, TowardJumpsForShortHorizonsAndArrivesSmoothly) {
    cornering::path::Motion m {0, 1, 1};
    cornering::path::toward(m, 2, 0.0005f, 0.01f);
    EXPECT_EQ(m.value, 2);
    EXPECT_EQ(m.rate, 0);
    cornering::path::Motion n {0, 0, 0};
    float t = 0;
    // Ten steps: the horizon shrinks from 1 to about 0.1, and the 0.99 bound absorbs the rounding
    // of the summed t.
    while (t < 0.99f) {
        cornering::path::toward(n, 1, 1 - t, 0.1f);
        t += 0.1f;
        EXPECT_GE(n.value, -1e-4);
        EXPECT_LE(n.value, 1 + 1e-4);
    }
    EXPECT_NEAR(n.value, 1, 0.02);
}

TEST(CorneringPath, PointOffsetsToTheRightOfTravel) {
    auto r = straight();
    auto c = r.curve(200);
    auto p = cornering::path::point(r, 200, 1.3f);
    // Travelling north (minus z), the right is east (plus x).
    EXPECT_NEAR(p.first - c.first, 1.3f, 1e-3);
    EXPECT_NEAR(p.second, c.second, 1e-3);
    EXPECT_EQ(cornering::path::turning(r, 200), 0.0f);
}

TEST(Cornering, KeepsTheLaneOnAFlatStraightAndLimitsLanesToTheRoad) {
    auto r = straight();
    auto l = line::Line::build(r);
    Cornering c;
    // 0.3 m a frame agrees with 9 m/s at 1/30 s.
    for (int i = 0; i < 30; ++i) c.follow(r, l, 1.3f, 100 + i * 0.3f, 9, 0, 1.0f / 30);
    EXPECT_NEAR(c.lateral, 1.3f, 1e-4);
    EXPECT_NEAR(c.lean, 0, 1e-3);
    EXPECT_EQ(c.cut, 0);
    Cornering wide;
    wide.follow(r, l, 4, 100, 9, 0, 1.0f / 30);
    EXPECT_NEAR(wide.lateral, 2.9f, 1e-4);
}

} // namespace vw
