#include "core/GroupHeading.h"

#include <cmath>
#include <gtest/gtest.h>

#include "core/Cornering.h"

namespace vw {
namespace {

route::Route fromMetres(const std::vector<double> &north) {
    route::RouteInput in;
    in.isLoop = false;
    for (double m : north) in.points.push_back({46 + m / 111194.9266, 14, 100});
    return std::get<route::Route>(route::Route::prepareRound(in, {}));
}

route::Route straight() {
    std::vector<double> m;
    for (int i = 0; i <= 50; ++i) m.push_back(i * 10);
    return fromMetres(m);
}

// North 500 m and back along the same road: one turn-around halfway.
route::Route outAndBack() {
    std::vector<double> m;
    for (int i = 0; i <= 50; ++i) m.push_back(i * 10);
    for (int i = 49; i >= 0; --i) m.push_back(i * 10);
    return fromMetres(m);
}

} // namespace

TEST(GroupHeading, FollowsTheLineSlopeAndTheSpreadDriftOnAStraight) {
    const auto r = straight();
    struct Case {
        float slope, rate, speed, expected;
    } cases[] = {
        {0, 0, 9, 0},                          // straight on its line
        {0.1f, 0, 9, std::atan2(0.1f, 1.0f)},  // the line drifts across the road
        {0, 2, 10, std::atan2(0.2f, 1.0f)},    // the spread moves it 2 m/s at 10 m/s
        {0, 2, 0.5f, std::atan2(2.0f, 1.0f)},  // below 1 m/s the rate counts whole
        {0, -2, 10, std::atan2(-0.2f, 1.0f)},  // toward the lower side
        {0.1f, 1, 10, std::atan2(0.2f, 1.0f)}, // both add
    };
    for (const auto &c : cases)
        EXPECT_NEAR(group::heading(r, 200, c.slope, 1.3f, 0.4f, c.rate, c.speed), c.expected, 1e-3)
            << c.slope << " " << c.rate << " " << c.speed;
}

TEST(GroupHeading, AtATurnItPointsAlongTheChordOfTheDriftingPath) {
    const auto r = outAndBack();
    ASSERT_EQ(r.turns.size(), 1u);
    const float turn = r.turns[0];
    // Within 10 m of the turn the blend is whole: the heading is the chord through the points
    // 1 m behind and ahead, moved by the drift per metre.
    const float d = turn + 2, h = 1.3f, m = 0.5f / 5.0f;
    ASSERT_EQ(cornering::path::turning(r, d), 1.0f);
    const auto t = r.sample(d);
    const auto a = cornering::path::point(r, d + 1, h + m), b = cornering::path::point(r, d - 1, h - m);
    const float cx = a.first - b.first, cz = a.second - b.second;
    const float chord = std::atan2(cz * t.dx - cx * t.dz, cx * t.dx + cz * t.dz);
    const float got = group::heading(r, d, 0.3f, 1.0f, 0.3f, 0.5f, 5);
    EXPECT_NEAR(std::remainder(got - chord, 2 * float(M_PI)), 0, 1e-4);
    // Far from the turn nothing of the chord is left.
    ASSERT_EQ(cornering::path::turning(r, turn - 40), 0.0f);
    EXPECT_NEAR(group::heading(r, turn - 40, 0.05f, 1.3f, 0, 0, 9), std::atan2(0.05f, 1.0f), 1e-3);
}

TEST(GroupHeading, BlendsIntoTheChordWithoutAJumpAsTheTurnNears) {
    const auto r = outAndBack();
    const float turn = r.turns[0];
    float previous = group::heading(r, turn - 20, 0, 1.3f, 0, 0, 9);
    for (float d = turn - 20; d <= turn - 9; d += 0.25f) {
        const float now = group::heading(r, d, 0, 1.3f, 0, 0, 9);
        ASSERT_TRUE(std::isfinite(now)) << d;
        EXPECT_LT(std::fabs(std::remainder(now - previous, 2 * float(M_PI))), 0.35f) << d;
        previous = now;
    }
}

} // namespace vw
