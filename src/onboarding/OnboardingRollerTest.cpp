/*
 * Checks the roller alone on a flat loop, then the warm-up that owns one, and finally the stage
 * through which the ride screen sees the warm-up. The roller tests call tick once per simulated
 * second and advance the manual clock themselves, because the age of a sample is measured against
 * that clock. The stage tests change the warm-up and read the result through the stage, or the
 * other way round.
 */
#include "onboarding/OnboardingRoller.h"
#include "onboarding/RideWarmUp.h"
#include "onboarding/RideWarmUpStage.h"

#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "training/QuickRide.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

// A flat loop of `length` metres, 11 points.
Route flatLoop(double length)
{
    Route route;
    route.id = "ostrel-crit-drovna";
    route.loop = true;
    route.lengthMeters = length;
    route.spacingMeters = length / 10;
    // Runs through 10 inclusive, so the last point lies at the full length: for 1000 m the points
    // stand at 0, 100 and so on up to 1000.
    for (int i = 0; i <= 10; ++i)
        route.points.push_back(Route::Point {length * i / 10, 46.0 + i * 0.0001, 14.0, 300, 0});
    return route;
}

class OnboardingRollerTest : public testing::Test {
protected:
    // Builds a sample at the current time of the clock. The second argument ages the power alone;
    // the cadence stays fresh, and its fraction exercises the rounding to 89.
    TrainerSample power(int watts, double measuredAgo = 0) const
    {
        TrainerSample sample;
        sample.powerWatts = watts;
        sample.powerMeasuredAt = scheduler->now().addingSeconds(-measuredAgo);
        sample.cadenceRPM = 88.6;
        sample.cadenceMeasuredAt = scheduler->now();
        return sample;
    }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    // Shares ownership with the scheduler and must follow it, as the roller below is built from
    // this pointer in declaration order.
    std::shared_ptr<const Clock> clock {scheduler, scheduler.get()};
    OnboardingRoller roller {flatLoop(1000), 75, clock};
};

TEST_F(OnboardingRollerTest, PowerRollsTheAvatarAndWithoutATrainerItCoastsToAStop)
{
    testApplication();
    EXPECT_TRUE(roller.motion().paused);
    for (int i = 0; i < 30; ++i) {
        // A new sample for each tick keeps the power fresh while the clock moves on.
        roller.tick(power(200), true);
        scheduler->advance(1);
    }
    EXPECT_FALSE(roller.motion().paused);
    EXPECT_GT(roller.physics().speedMPS, 7.0);
    ASSERT_TRUE(roller.sample());
    EXPECT_NEAR(*roller.sample()->speedKPH, roller.physics().speedMPS * 3.6, 1e-9);
    EXPECT_EQ(roller.cadenceRPM(), 89);

    const double before = roller.physics().distanceMeters;
    // The limit of 300 ticks ends the loop even if the avatar never came to rest; the paused check
    // below then fails.
    for (int i = 0; i < 300 && !roller.motion().paused; ++i) {
        // Still hands in 200 W, but as not connected, so the power counts as 0 and the published
        // sample is cleared.
        roller.tick(power(200), false);
        scheduler->advance(1);
    }
    EXPECT_TRUE(roller.motion().paused);
    EXPECT_FALSE(roller.sample());
    EXPECT_GT(roller.physics().distanceMeters, before);
    EXPECT_LT(roller.physics().speedMPS, 0.3);
}

TEST_F(OnboardingRollerTest, StalePowerDrivesNothing)
{
    testApplication();
    for (int i = 0; i < 5; ++i)
        roller.tick(power(300, 6), true);
    EXPECT_EQ(roller.physics().speedMPS, 0);
    EXPECT_EQ(roller.sample()->powerWatts, 0);
}

TEST_F(OnboardingRollerTest, WeightIsLimitedAndKeepsSpeedAndDistance)
{
    testApplication();
    // One tick gives the avatar some speed and distance, so that keeping them through the weight
    // changes means something.
    roller.tick(power(250), true);
    const RidePhysics before = roller.physics();
    roller.setRiderWeight(300);
    EXPECT_EQ(roller.physics().model.riderWeightKG, 250);
    EXPECT_EQ(roller.physics().speedMPS, before.speedMPS);
    EXPECT_EQ(roller.physics().distanceMeters, before.distanceMeters);
    roller.setRiderWeight(20);
    EXPECT_EQ(roller.physics().model.riderWeightKG, 35);
    // NaN would slip through a plain comparison with the limits, so it has its own outcome, 75 kg,
    // instead of either bound.
    roller.setRiderWeight(std::nan(""));
    EXPECT_EQ(roller.physics().model.riderWeightKG, 75);
}

TEST_F(OnboardingRollerTest, HandOverGivesThePlaceOneSecondAheadWithinTheLap)
{
    testApplication();
    // Rolled to about 2340 m at 10 m/s, shown without a tween.
    OnboardingRoller placed(flatLoop(1000), 75, clock);
    placed.place(2340, 10);
    const auto handOver = placed.startRide();
    // 2340 m plus one second at 10 m/s is 2350 m, which is 350 m into the third lap; the 2000 m
    // before it go to the laps.
    EXPECT_NEAR(handOver.meters, 350, 1e-6);
    EXPECT_EQ(handOver.speedMPS, 10);
    EXPECT_NEAR(placed.lapsMeters(), 2000, 1e-6);
}

TEST(RideWarmUp, ShiftAndTheChosenRide)
{
    testApplication();
    auto scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    RideWarmUp warmUp(std::make_unique<OnboardingRoller>(flatLoop(1000), 75, std::shared_ptr<const Clock>(scheduler, scheduler.get())));
    // The shift has a value before the window size is known, and follows the width and height once
    // they are set.
    EXPECT_DOUBLE_EQ(warmUp.shift(), 228);
    warmUp.setSize(QSizeF(1200, 800));
    EXPECT_NEAR(warmUp.shift(), 314.4, 1e-9);
    warmUp.setRide(QuickRide::freeRide());
    EXPECT_TRUE(warmUp.freeRide());
}

TEST(RideWarmUp, MissingFirstRideCourseGivesNoWarmUp)
{
    testApplication();
    auto scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    // A folder without courses must lead to a null warm-up, not to an exception that reaches the
    // caller.
    EXPECT_EQ(RideWarmUp::make(75, std::shared_ptr<const Clock>(scheduler, scheduler.get()), "/nonexistent-courses"), nullptr);
}

} // namespace
TEST(RideWarmUp, TheStageReadsItsShiftFlagsAndRollerAndTellsItsWorldIsReady)
{
    testApplication();
    auto scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    RideWarmUp warmUp(std::make_unique<OnboardingRoller>(flatLoop(1000), 75, std::shared_ptr<const Clock>(scheduler, scheduler.get())));
    warmUp.roller().place(1350, 8);
    RideWarmUpStage stage(warmUp);
    int changes = 0;
    stage.changed = [&] { ++changes; };
    warmUp.setSize(QSizeF(1200, 800));
    // One size change is announced to the stage once, and leaving adds exactly one more below.
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(stage.shift(), 314.4, 1e-9);
    EXPECT_NEAR(stage.rollerDistanceMeters(), 1350, 1e-9);
    // Laps are set by startRide, which has not run, so both sides are 0 although 1350 m is already
    // past the first lap.
    EXPECT_NEAR(stage.rollerLapsMeters(), warmUp.roller().lapsMeters(), 1e-9);
    EXPECT_FALSE(stage.started());
    warmUp.setLeaving(true);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(stage.leaving());
    stage.setWorldReady();
    EXPECT_TRUE(warmUp.worldReady());
}

// The ride screen installs its start of the ride through the stage, and takes it back.
TEST(RideWarmUp, TheStageInstallsTheScreensStartAndTakesItBack)
{
    testApplication();
    auto scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    auto warmUp = std::make_unique<RideWarmUp>(
        std::make_unique<OnboardingRoller>(flatLoop(1000), 75, std::shared_ptr<const Clock>(scheduler, scheduler.get())));
    RideWarmUpStage stage(*warmUp);
    int handed = 0;
    stage.setStartRide([&](const CatalogWorkout&, int, const Route&) { ++handed; });
    ASSERT_TRUE(warmUp->startRide);
    // Calls the hook directly, without begin, to show that the function given to the stage is the
    // one the warm-up holds.
    warmUp->startRide(warmUp->ride(), 200, warmUp->roller().route());
    EXPECT_EQ(handed, 1);
    // An empty function uninstalls the start, so the warm-up keeps no call into a screen that has
    // gone.
    stage.setStartRide({});
    EXPECT_FALSE(warmUp->startRide);
}

} // namespace tarvik
