/*
 * Drives the animation step by step with worked numbers and compares its state afterwards:
 * cadence, blends, cranks and wheel, then the angle helpers on their own. Cases that need a rider
 * under way begin from riding(), whose single rolling step has already taken the stop blend to 0.
 * Those about the first step and about setting off begin from a fresh state, whose blend is 1.
 */
#include "render/RiderAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vw::rider::animation {
namespace {

constexpr float kTwoPi = 6.2831853f;

// A rider already riding: the first step rolled.
Animation riding() {
    Animation a;
    a.advance(false, 90, 0, 8, 0.8f, 0.1f);
    return a;
}

TEST(RiderAnimation, MakesUpACadenceFromPowerWhenNoneIsReported) {
    struct Case {
        const char *name;
        bool paused;
        float cadence, power, ftp, expected;
    };
    // 80 and 102 come from the clamp: 78 + 14 · 30 / 300 is 79.4, and 900 W at 250 gives 128.4.
    const Case cases[] = {
        {"200 W at no FTP", false, 0, 200, 0, 89.2f},
        {"29 W makes up nothing", false, 0, 29, 0, 0},
        {"30 W, low end clamps", false, 0, 30, 300, 80},
        {"hard, high end clamps", false, 0, 900, 250, 102},
        {"reported cadence wins", false, 70, 400, 0, 70},
        {"paused: none", true, 0, 200, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Animation a = riding();
        a.smoothedCadence = 0;
        a.ftp = c.ftp;
        a.advance(c.paused, c.cadence, c.power, 8, 0.8f, 0.1f);
        // One ease from 0 covers 1 - exp(-2.5 · 0.1), about 22% of the goal: 89.2 gives 19.7.
        EXPECT_NEAR(a.smoothedCadence, c.paused ? 0 : c.expected * (1 - std::exp(-0.25f)), 1e-3f);
    }
}

TEST(RiderAnimation, TheFirstStepShowsARollingRiderRiding) {
    Animation rolling;
    // 0.3 is the lowest speed that counts as rolling by itself.
    rolling.advance(false, 85, 0, 0.3f, 0.03f, 0.1f);
    EXPECT_EQ(rolling.stopBlend, 0);
    EXPECT_LT(rolling.crank, 0.3f); // from 0, not from the rest angle
    EXPECT_TRUE(rolling.started);
    Animation still;
    still.advance(false, 0, 0, 0, 0, 0.1f);
    EXPECT_EQ(still.stopBlend, 1);
    EXPECT_NEAR(still.crank, 4.35f, 0.05f);
}

TEST(RiderAnimation, RidingAwayFromAStopRollsTheCranksRoundToZero) {
    Animation a;
    a.advance(false, 0, 0, 0, 0, 0.1f); // standing
    ASSERT_EQ(a.stopBlend, 1);
    a.advance(false, 80, 0, 2, 0.2f, 0.1f);
    // The blend drops from 1 to 0.6667 before the step's own fall, which leaves 0.6042.
    EXPECT_NEAR(a.stopBlend, 0.6666666f - 0.1f / 1.6f, 1e-5f);
    EXPECT_NEAR(a.crank, 4.35f, 1e-4f); // still at the rest angle above a stop blend of 0.42
    float last = a.crank;
    bool passedZero = false;
    while (a.stopBlend > 0.25f) {
        a.advance(false, 80, 0, 2, 0.2f, 0.05f);
        // The step that takes the blend to 0.25 or below goes on to ordinary pedalling, so its
        // crank isn't compared.
        if (a.stopBlend > 0.25f) {
            if (a.crank < last) passedZero = true;
            EXPECT_TRUE(a.crank >= last || a.crank < 0.01f) << a.crank << " after " << last;
            last = a.crank;
        }
    }
    EXPECT_FALSE(passedZero);
    EXPECT_GT(last, 6.0f); // nearly round to 2π as the blend reaches 0.25
}

TEST(RiderAnimation, PausingStopsTheWheelsAndStandsTheRiderUp) {
    Animation a = riding();
    for (int i = 0; i < 20; ++i) a.advance(false, 90, 0, 8, 0.8f, 0.1f);
    ASSERT_GT(a.smoothedCadence, 50);
    const float wheel = a.wheel, stop = a.stopBlend;
    // The distance is still passed in, so a wheel that holds shows that the pause ignores it.
    a.advance(true, 90, 0, 8, 0.8f, 0.1f);
    EXPECT_EQ(a.smoothedCadence, 0);
    EXPECT_EQ(a.wheel, wheel);
    EXPECT_NEAR(a.stopBlend, stop + 0.1f / 2.4f, 1e-6f);
    // 3 s of pause outlast the 2.4 s the blend takes from 0 to 1.
    for (int i = 0; i < 30; ++i) a.advance(true, 0, 0, 0, 0, 0.1f);
    EXPECT_EQ(a.stopBlend, 1);
}

TEST(RiderAnimation, CoastingAtSpeedWithoutCadenceKeepsRiding) {
    Animation a = riding();
    // A speed of 7 is over the 6 from which missing cadence alone doesn't start a stop.
    for (int i = 0; i < 40; ++i) a.advance(false, 0, 0, 7, 0.7f, 0.1f);
    EXPECT_EQ(a.stopBlend, 0);
    EXPECT_GT(a.coastBlend, 0.9f); // the legs coast
}

TEST(RiderAnimation, TheWheelTurnsOncePerCircumference) {
    Animation a = riding();
    const float before = a.wheel;
    a.advance(false, 90, 0, 8, 1.0f, 0.1f);
    EXPECT_NEAR(turn(a.wheel - before), 1.0f / 0.32316f, 1e-4f);
    a.wheel = 0;
    a.advance(false, 90, 0, 8, 2.0305f, 0.25f);
    // 2.0305 m is one turn, 2π · 0.32316, so the wheel may end just above 0 or just below 2π; the
    // nearer end counts.
    EXPECT_NEAR(std::min(a.wheel, kTwoPi - a.wheel), 0, 2e-3f);
}

TEST(RiderAnimation, ANanStepChangesNothingThatTime) {
    Animation a = riding();
    const float clock = a.clock, crank = a.crank, stop = a.stopBlend;
    // A NaN dt is taken as 0, with which eases and springs move nothing, so exact equality holds.
    a.advance(false, 90, 0, 8, 0, std::nanf(""));
    EXPECT_EQ(a.clock, clock);
    EXPECT_EQ(a.crank, crank);
    EXPECT_EQ(a.stopBlend, stop);
}

TEST(RiderAnimation, AngleHelpers) {
    EXPECT_FLOAT_EQ(turn(-0.5f), kTwoPi - 0.5f);
    EXPECT_FLOAT_EQ(turn(7.0f), 7.0f - kTwoPi);
    EXPECT_NEAR(wrapAngle(3.5f), 3.5f - kTwoPi, 1e-6f);
    EXPECT_NEAR(wrapAngle(-3.0f), -3.0f, 1e-6f);
    float v = 1, vel = 0;
    for (int i = 0; i < 200; ++i) springStep(v, vel, 0, 10, 0.01f);
    EXPECT_NEAR(v, 0, 1e-3f); // settles on the goal
}

} // namespace
} // namespace vw::rider::animation
