/*
 * Checks the tween's arithmetic on fixed dates, then the stage's use of it over a run of ride
 * states. The times are offsets from one shared start, so no test waits or reads a clock. Half of
 * the 1.08 s movement, 0.54 s, serves as the midpoint where a step of 1 shows as one half.
 */
#include "ride/hud/RideTween.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

const Date s(1000.0);

TEST(RideTween, FirstTargetShowsAtOnce)
{
    std::optional<RideTween> t;
    RideTween::retarget(t, 42.0, 3, s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->value(s), 42.0);
    // Both ends of a first tween equal its target, so even a time far in the past reads 42.
    EXPECT_EQ(t->value(s.addingSeconds(-5000)), 42.0);
}

TEST(RideTween, ValueHoldsBeforeStartAndAfterTheMovement)
{
    const RideTween t {10, 11, s};
    EXPECT_EQ(t.value(s.addingSeconds(-1)), 10);
    EXPECT_NEAR(t.value(s.addingSeconds(0.54)), 10.5, 1e-9);
    EXPECT_EQ(t.value(s.addingSeconds(1.08)), 11);
    EXPECT_EQ(t.value(s.addingSeconds(9)), 11);
    EXPECT_EQ(t.value(Date(std::nan(""))), 10);
}

TEST(RideTween, RetargetMidwayContinuesFromTheShownValue)
{
    std::optional<RideTween> t = RideTween {10, 11, s};
    RideTween::retarget(t, 12, 3, s.addingSeconds(0.54));
    EXPECT_NEAR(t->from, 10.5, 1e-9);
    EXPECT_EQ(t->to, 12);
    EXPECT_EQ(t->start, s.addingSeconds(0.54));
}

TEST(RideTween, SameTargetLeavesARunningMovementAlone)
{
    std::optional<RideTween> t = RideTween {10, 11, s};
    // An equal target must not restart the movement, or repeated readings would keep delaying its
    // end.
    RideTween::retarget(t, 11, 3, s.addingSeconds(0.5));
    EXPECT_EQ(*t, (RideTween {10, 11, s}));
}

TEST(RideTween, BackwardAndLargeStepsSnapWhileTheLimitItselfAnimates)
{
    struct Case {
        double to;
        bool snaps;
    };
    // From 10 with a limit of 3, 13.01 is a gap of 3.01 and snaps, 13 is exactly 3 and moves, and
    // 5 snaps because it goes backward.
    for (const Case c : {Case {5, true}, Case {13.01, true}, Case {13, false}, Case {11, false}}) {
        std::optional<RideTween> t = RideTween {10, 10, s};
        RideTween::retarget(t, c.to, 3, s.addingSeconds(2));
        EXPECT_EQ(t->from, c.snaps ? c.to : 10) << c.to;
        EXPECT_EQ(t->to, c.to);
    }
}

} // namespace
} // namespace tarvik

#include "ride/hud/RideStageMotion.h"

namespace tarvik {
namespace {

TEST(RideStageMotion, RetargetsEachStateAndFreezesWhileTheRideStands)
{
    RideStageMotion stage;
    RideState state;
    state.elapsed = 10;
    state.route = RoutePosition {};
    state.route->distanceMeters = 100;
    stage.update(state, false, s);
    EXPECT_EQ(stage.motion().elapsed->value(s), 10);
    state.elapsed = 11;
    state.route->distanceMeters = 108;
    stage.update(state, false, s.addingSeconds(1));
    // The step from 10 to 11 began at second 1, so 0.54 s later it is halfway.
    EXPECT_NEAR(stage.motion().elapsed->value(s.addingSeconds(1.54)), 10.5, 1e-9);
    EXPECT_FALSE(stage.motion().paused);
    state.isPaused = true;
    // The targets are unchanged here, so retarget leaves both tweens running; it is the pause that
    // moves their starting values up to 11 and 108.
    stage.update(state, false, s.addingSeconds(1.5));
    EXPECT_TRUE(stage.motion().paused);
    EXPECT_EQ(stage.motion().elapsed->value(s.addingSeconds(1.5)), 11) << "frozen at the last target";
    EXPECT_EQ(stage.motion().distance->value(s.addingSeconds(1.5)), 108);
    state.route.reset();
    stage.update(state, true, s.addingSeconds(2));
    EXPECT_FALSE(stage.motion().distance);
    stage.update(std::nullopt, false, s.addingSeconds(3));
    EXPECT_TRUE(stage.motion().elapsed) << "a state that goes away leaves the elapsed tween";
    EXPECT_TRUE(stage.motion().paused);
}

} // namespace
} // namespace tarvik
