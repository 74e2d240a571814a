/*
 * Checks the group pull, the heart rate reminder and the early end of a ramp test. The band tests
 * mostly place a rider at a chosen distance and speed and call rideBand directly, so the expected
 * numbers follow from its formula without a physics step. The other tests drive whole seconds
 * through the rig, because the reminder and the stop rule depend on counters that build up from
 * tick to tick. Where a rule has a limit, the tests step up to it and check the outcome on both
 * sides.
 */
#include "ride/engine/RideEngine.h"

#include "ride/engine/testing/RideEngineFixture.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

class RideEngineBandTest : public ::testing::Test {
protected:
    EngineRig rig;
    // Read by the engine through the callback that follower installs. Empty means there is no
    // group at all, while an empty vector means a group without riders, and rideBand treats the
    // two differently.
    std::optional<std::vector<double>> group;

    // A rider at `distance` rolling at `speed`, following `group`.
    std::unique_ptr<RideEngine> follower(double distance, double speed, std::optional<Route> route = std::nullopt)
    {
        auto engine = rig.make(freeRideWorkout(3600), 200, true, route ? std::move(route) : straightRoute(5000, 10));
        engine->startAlong(distance, speed);
        // The callback captures the fixture and reads group when rideBand runs, so a test may
        // change group after the engine is made. The engine must not call it once the fixture is
        // gone.
        engine->setBunch([this] { return group; });
        return engine;
    }
};

} // namespace

TEST_F(RideEngineBandTest, NoGroupNoBand)
{
    const auto engine = rig.make(freeRideWorkout(3600), 200, true, straightRoute(5000, 10));
    engine->startAlong(90, 8);
    engine->rideBand(200, 0, 85);
    EXPECT_FALSE(engine->bandSpeedMPS());
    EXPECT_FALSE(engine->state().band);
    EXPECT_EQ(engine->physics().distanceMeters, 90);

    // Here a callback is installed but returns nothing, whereas the first engine has no callback.
    // Both end in the same early return, which clears the band and leaves the distance alone.
    const auto silent = follower(90, 8);
    silent->rideBand(200, 0, 85);
    EXPECT_FALSE(silent->bandSpeedMPS());
    EXPECT_FALSE(silent->state().band);
}

TEST_F(RideEngineBandTest, EmptyGroupRidesSolo)
{
    // An empty vector has no median, so the state becomes solo and the band speed is set to the
    // physics speed instead of being cleared.
    group = std::vector<double> {};
    const auto engine = follower(90, 8);
    engine->rideBand(200, 0, 85);
    EXPECT_EQ(engine->state().band, KeepTogether::State::solo);
    EXPECT_EQ(engine->bandSpeedMPS(), 8);
    EXPECT_EQ(engine->physics().distanceMeters, 90);
    EXPECT_FALSE(engine->state().wasBanded);
}

TEST_F(RideEngineBandTest, PullTowardsTheGroup)
{
    // The distance moves by the correction alone, since the second's physics step counts as done:
    // 12 m behind gives 0.2 * 12 = 2.4, so 90 becomes 92.4 and not 100.4. In the last row the pull
    // of -2 would make the speed -1, which is raised to 0; the distance would then be 149, and
    // `from` lifts it to 149.5.
    const struct {
        std::vector<double> group;
        double rider, speed, grade, from;
        double bandSpeed, distance;
    } cases[] = {
        {{100, 102, 104}, 90, 8, 0.0, 82, 10.4, 92.4}, // 12 m behind: +2.4 m/s
        {{100, 102, 104}, 90, 8, 0.06, 82, 8.5, 90.5}, // climbing: at most 0.5
        {{100, 102, 104}, 90, 8, 0.10, 82, 8.5, 90.5},
        {{100, 102, 104}, 90, 8, 0.03, 82, 10.25, 92.25}, // halfway: at most 2.25
        {{100, 102, 104}, 90, 8, -0.08, 82, 10.4, 92.4},  // descents count as flat
        {{100, 102, 104}, 101, 8, 0.0, 93, 8, 101},       // within 2 m: no correction
        {{0, 100}, 40, 8, 0.0, 32, 10, 42},               // nobody near the median 50
        {{100}, 150, 8, 0.0, 142, 6, 148},                // 50 m ahead: at most 2 slower
        {{100}, 150, 1, 0.0, 149.5, 0, 149.5},            // never below 0, never behind `from`
    };
    for (const auto& c : cases) {
        group = c.group;
        const auto engine = follower(c.rider, c.speed);
        engine->rideBand(200, c.grade, c.from);
        EXPECT_EQ(engine->state().band, KeepTogether::State::held);
        EXPECT_TRUE(engine->state().wasBanded);
        EXPECT_NEAR(*engine->bandSpeedMPS(), c.bandSpeed, 1e-12) << c.rider << " on " << c.grade;
        EXPECT_NEAR(engine->physics().distanceMeters, c.distance, 1e-12) << c.rider << " on " << c.grade;
        EXPECT_EQ(engine->physics().speedMPS, c.speed); // the physics speed stays
        // While a band speed exists, the speed along the route must be that one and not the
        // physics speed checked just above.
        EXPECT_EQ(engine->routeSpeedMPS(), engine->bandSpeedMPS());
    }
}

TEST_F(RideEngineBandTest, GapIsMeasuredAcrossTheLineOfALoop)
{
    // Across the line the rider at 990 is 20 m behind the group at 10. A fifth of that is 4 m/s,
    // just at the flat limit, so 8 becomes 12.
    group = std::vector<double> {10};
    const auto engine = follower(990, 8, loopRoute(1000, 100));
    engine->rideBand(200, 0, 982);
    // +20 m, not -980 m.
    EXPECT_NEAR(*engine->bandSpeedMPS(), 12, 1e-12);
}

TEST_F(RideEngineBandTest, IdleRiderIsDroppedAndPickedUpAgain)
{
    group = std::vector<double> {120};
    const auto engine = follower(90, 8);
    // Two idle calls bring idleFor to 2, which still holds the rider. Each adds the full 4 m/s
    // pull, so the distance goes from 90 to 94 and then to 98.
    engine->rideBand(5, 0, 90);
    engine->rideBand(5, 0, 90);
    EXPECT_EQ(engine->state().band, KeepTogether::State::held);
    // Exactly 9 W still counts as idle, because only more than 9 resets the counter. The third
    // idle call drops the rider and the band speed falls back to the physics speed of 8.
    engine->rideBand(9, 0, 90);
    EXPECT_EQ(engine->state().band, KeepTogether::State::dropped);
    EXPECT_EQ(engine->band().idleFor, 3);
    EXPECT_EQ(engine->bandSpeedMPS(), 8);
    const double distance = engine->physics().distanceMeters;
    // A single call with real power is enough to be held again; there is no waiting time on the
    // way back.
    engine->rideBand(150, 0, distance);
    EXPECT_EQ(engine->state().band, KeepTogether::State::held);
    EXPECT_EQ(engine->band().idleFor, 0);
}

TEST_F(RideEngineBandTest, TickRunsTheBandAndShowsItsSpeed)
{
    const auto engine = rig.make(freeRideWorkout(3600), 200, true, straightRoute(5000, 10));
    engine->setBunch([] { return std::optional<std::vector<double>>(std::vector<double> {200, 210}); });
    rig.second(*engine, 250);
    ASSERT_TRUE(engine->bandSpeedMPS());
    EXPECT_EQ(engine->state().band, KeepTogether::State::held);
    EXPECT_GT(*engine->bandSpeedMPS(), engine->physics().speedMPS);
    // The speed shown to the rider is the band speed in km/h, and the route position below comes
    // from the distance after the pull. Both would be off if the tick published its state before
    // running the band.
    EXPECT_DOUBLE_EQ(*engine->state().latest->speedKPH, *engine->bandSpeedMPS() * 3.6);
    EXPECT_EQ(engine->state().route, engine->route()->position(engine->physics().distanceMeters, true));
    // The shadow rider is not moved by the band.
    EXPECT_LT(engine->trainerPhysics().distanceMeters, engine->physics().distanceMeters);

    // Leaving the event clears the band.
    engine->setBunch({});
    // An empty callback takes the early return in rideBand. That return does not touch wasBanded,
    // so the ride still remembers having been in a group.
    rig.second(*engine, 250);
    EXPECT_FALSE(engine->bandSpeedMPS());
    EXPECT_FALSE(engine->state().band);
    EXPECT_TRUE(engine->state().wasBanded);
}

namespace {

class RideEngineRemindersTest : public ::testing::Test {
protected:
    EngineRig rig;

    static Workout rampTest()
    {
        return workoutOf(RampTest::blocks(), "Ramp test");
    }
};

} // namespace

TEST_F(RideEngineRemindersTest, SilentMonitorIsPointedOutFromTheThirtiethRecord)
{
    const auto engine = rig.make(freeRideWorkout(3600), 200, true, std::nullopt, std::string("hrm-1"));
    // Running to 46 covers both edges of the window: 29 is too early, 30 and 44 are due, and 45 is
    // too late.
    for (int second = 1; second <= 46; ++second) {
        rig.second(*engine, 180);
        const bool due = second >= 30 && second <= 44;
        EXPECT_EQ(engine->heartRateReminderDue(), due) << second;
        EXPECT_EQ(engine->state().silentHeartRateMonitor, due ? std::optional<std::string>("hrm-1") : std::nullopt)
            << second;
    }
}

TEST_F(RideEngineRemindersTest, ReminderWhileWaitingAndNeverOnceHeartRateArrives)
{
    const auto engine = rig.make(freeRideWorkout(3600), 200, true, std::nullopt, std::string("hrm-1"));
    // Without power the ride does not start, so the waiting counter decides instead of the number
    // of records. Four ticks are not enough and the fifth is.
    for (int tick = 1; tick <= 4; ++tick)
        rig.second(*engine, std::nullopt);
    EXPECT_FALSE(engine->state().silentHeartRateMonitor);
    rig.second(*engine, std::nullopt);
    EXPECT_EQ(engine->state().silentHeartRateMonitor, "hrm-1");

    // Pausing hides the reminder but keeps the waiting count, so it is back right after resume
    // without another tick.
    engine->pause();
    EXPECT_FALSE(engine->state().silentHeartRateMonitor);
    engine->resume();
    EXPECT_TRUE(engine->state().silentHeartRateMonitor);

    rig.clock.advance(1);
    // One heart rate reading is enough to silence the reminder, even though the waiting count is
    // still high enough.
    engine->receive(rig.reading(std::nullopt, std::nullopt, 96));
    engine->tick(rig.clock.now());
    EXPECT_FALSE(engine->state().silentHeartRateMonitor);

    // No monitor, no reminder.
    const auto unpaired = rig.make(freeRideWorkout(3600));
    for (int tick = 1; tick <= 8; ++tick)
        rig.second(*unpaired, std::nullopt);
    EXPECT_FALSE(unpaired->heartRateReminderDue());
}

TEST_F(RideEngineRemindersTest, RampTestEndsOnTheThirdSecondWithoutPower)
{
    const auto engine = rig.make(rampTest(), 200);
    ASSERT_TRUE(engine->rampTest());
    ASSERT_EQ(engine->rampTest()->cooldownStart, 2820);
    engine->start(false);
    // Three minutes of warm-up and steps, then zero watts.
    for (int i = 0; i < 480; ++i)
        rig.second(*engine, 150 + i / 2);
    ASSERT_EQ(engine->state().elapsed, 480);
    rig.second(*engine, 0);
    rig.second(*engine, 0);
    // Two zero seconds are counted but change nothing else yet; the third one triggers the jump.
    EXPECT_EQ(engine->rampTestStopTicks(), 2);
    EXPECT_FALSE(engine->state().rampTestEnding);
    rig.second(*engine, 0);
    ASSERT_TRUE(engine->state().rampTestEnding);
    EXPECT_EQ(engine->state().rampTestEnding->cooldownStart, 2820);
    EXPECT_EQ(engine->state().rampTestEnding->result, FTPTestResult::evaluate(*engine->rampTest(), engine->records()));
    EXPECT_TRUE(engine->state().rampTestEnding->result);
    // Plan time leaps from the effort straight to the cool-down start, and both stop counters
    // begin again from zero.
    EXPECT_EQ(engine->state().elapsed, 2820);
    EXPECT_EQ(engine->rampTestStopTicks(), 0);
    EXPECT_EQ(engine->stoppedTicks(), 0);
    // No automatic pause in that second; the cool-down target went out.
    EXPECT_FALSE(engine->state().isPaused);
    EXPECT_TRUE(engine->state().isCoasting);
    EXPECT_EQ(rig.trainer.ergTargets.back(), 100);
    EXPECT_EQ(engine->state().targetWatts, 100);
}

TEST_F(RideEngineRemindersTest, RampTestStopNeedsThreeZeroReadingsInARow)
{
    const auto engine = rig.make(rampTest(), 200);
    // In simulation a rolling rider is not auto-paused, which leaves the stop rule alone.
    engine->setErgEnabled(false, false);
    for (int i = 0; i < 320; ++i)
        rig.second(*engine, 160);
    rig.second(*engine, 0);
    EXPECT_EQ(engine->rampTestStopTicks(), 1);
    // A second without a power reading breaks the count.
    rig.clock.advance(1);
    engine->receive(TrainerSample {});
    engine->tick(rig.clock.now());
    EXPECT_EQ(engine->rampTestStopTicks(), 0);
    // The count starts over after the gap, so these two zeros reach 2 although three zero readings
    // have been seen in total.
    rig.second(*engine, 0);
    rig.second(*engine, 0);
    EXPECT_FALSE(engine->state().rampTestEnding);
    EXPECT_FALSE(engine->state().isPaused);
    rig.second(*engine, 0);
    EXPECT_TRUE(engine->state().rampTestEnding);
}

TEST_F(RideEngineRemindersTest, ZeroPowerOutsideTheEffortCountsNothing)
{
    const auto engine = rig.make(rampTest(), 200);
    rig.second(*engine, 150);
    // At elapsed 1 the effort has not begun, so zero power leaves the ramp counter at 0.
    for (int i = 0; i < 2; ++i)
        rig.second(*engine, 0); // warm-up
    EXPECT_EQ(engine->rampTestStopTicks(), 0);
    EXPECT_EQ(engine->state().elapsed, 1);
}

TEST_F(RideEngineRemindersTest, RampTestWithoutAResultStillJumpsToTheCoolDown)
{
    const auto engine = rig.make(rampTest(), 200);
    // Restoring 400 seconds without records puts the plan inside the effort but leaves nothing to
    // evaluate. The ending is still set, with an empty result.
    engine->restore({}, 400, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    for (int i = 0; i < 3; ++i)
        rig.second(*engine, 0);
    ASSERT_TRUE(engine->state().rampTestEnding);
    EXPECT_FALSE(engine->state().rampTestEnding->result);
    EXPECT_EQ(engine->state().elapsed, 2820);

    // The rule acts once.
    rig.clock.advance(1);
    // restore moves plan time back but leaves rampTestEnding as it is, and that alone keeps three
    // more zeros from ending the test again.
    engine->restore({}, 600, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    for (int i = 0; i < 3; ++i)
        rig.second(*engine, 0);
    EXPECT_EQ(engine->state().rampTestEnding->cooldownStart, 2820);
}

TEST_F(RideEngineRemindersTest, OnlyARampTestWithACoolDownIsWatched)
{
    // The title does not make a ramp test; two steady blocks under that name are not recognised as
    // one.
    const auto engine = rig.make(workoutOf({WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.6)}, "Ramp test"));
    EXPECT_FALSE(engine->rampTest());
    const auto plain = rig.make(steadyWorkout(600, 0.5));
    EXPECT_FALSE(plain->rampTest());
}
