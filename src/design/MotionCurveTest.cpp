/*
 * Checks SpringCurve against properties of the motion itself: rest at the start, overshoot when
 * underdamped and none otherwise, speed equal to slope. The spline tests rebuild each cubic with
 * bezier() and compare its midpoint with value(), using the settle duration to turn unit time into
 * seconds.
 */
#include "design/MotionCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

// Cubic Bézier through the spline's points, sampled at its own parameter.
PathPoint bezier(PathPoint p0, PathPoint c1, PathPoint c2, PathPoint p1, double s)
{
    // The four weights sum to 1; at s = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double a = (1 - s) * (1 - s) * (1 - s), b = 3 * (1 - s) * (1 - s) * s, c = 3 * (1 - s) * s * s, d = s * s * s;
    return {a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y};
}

TEST(SpringCurve, StartsAtRestOvershootsAndSettles)
{
    const SpringCurve spring(0.3, 0.85);
    EXPECT_EQ(spring.value(0), 0);
    EXPECT_EQ(spring.velocity(0), 0);
    const double settle = spring.settleDuration();
    EXPECT_GT(settle, 0.3);
    EXPECT_LT(settle, 0.6);
    EXPECT_NEAR(spring.value(settle), 1, 0.001);
    // Underdamped: the first peak lies above the end.
    const double peak = 0.5 / std::sqrt(1 - 0.85 * 0.85) * 0.3;
    // The peak comes half a damped period in, here at about 0.285 seconds.
    EXPECT_GT(spring.value(peak), 1.0);
    // Velocity is the slope of the position.
    const double t = 0.07, h = 1e-6;
    EXPECT_NEAR(spring.velocity(t), (spring.value(t + h) - spring.value(t - h)) / (2 * h), 1e-3);
}

TEST(SpringCurve, CriticalAndOverdampedSpringsNeverOvershoot)
{
    for (double damping : {1.0, 1.6}) {
        const SpringCurve spring(0.4, damping);
        const double settle = spring.settleDuration();
        ASSERT_TRUE(std::isfinite(settle));
        // Runs to twice the settle time, so a late overshoot would show too.
        for (int i = 1; i <= 50; ++i)
            EXPECT_LE(spring.value(settle * i / 25.0), 1.0 + 1e-12);
        // Bisection stops right at the 0.001 crossing, so the bound leaves a little slack.
        EXPECT_NEAR(spring.value(settle), 1, 0.0011);
    }
}

TEST(SpringCurve, BezierSplineFollowsTheSpringAndEndsAtOne)
{
    const SpringCurve spring(0.3, 0.85);
    const auto spline = spring.bezierSpline(12);
    ASSERT_EQ(spline.size(), 36u);
    EXPECT_EQ(spline.back(), (PathPoint {1, 1}));
    const double total = spring.settleDuration();
    // The spline leaves out its starting point, so (0, 0) is supplied here and the end of each
    // part starts the next.
    PathPoint start {0, 0};
    for (std::size_t i = 0; i < spline.size(); i += 3) {
        const PathPoint mid = bezier(start, spline[i], spline[i + 1], spline[i + 2], 0.5);
        EXPECT_NEAR(mid.y, spring.value(mid.x * total), 0.01);
        start = spline[i + 2];
    }
}

// A spline of a looser tolerance is the same motion cut where it comes that close to its end.
TEST(SpringCurve, ALooserSplineIsTheSameMotionEndedSooner)
{
    const SpringCurve spring(0.3, 0.85);
    const double tolerance = 0.01;
    const double total = spring.settleDuration(tolerance);
    // The durations compare as ln(261) to ln(2614), a ratio of about 0.71.
    EXPECT_LT(total, 0.75 * spring.settleDuration());
    EXPECT_NEAR(spring.value(total), 1, tolerance);
    // Must use the same tolerance as total, or mid.x * total would give the wrong seconds.
    const auto spline = spring.bezierSpline(8, tolerance);
    ASSERT_EQ(spline.size(), 24u);
    EXPECT_EQ(spline.back(), (PathPoint {1, 1}));
    PathPoint start {0, 0};
    for (std::size_t i = 0; i < spline.size(); i += 3) {
        const PathPoint mid = bezier(start, spline[i], spline[i + 1], spline[i + 2], 0.5);
        EXPECT_NEAR(mid.y, spring.value(mid.x * total), 0.01);
        start = spline[i + 2];
    }
}

} // namespace
} // namespace tarvik
