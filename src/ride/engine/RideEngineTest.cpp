/*
 * Checks the engine around the ride clock: what a new engine publishes, which trainer samples it
 * accepts, and how start and finish command the trainer. Tests create engines through a shared rig
 * whose clock moves just when told to, so the age of a sample is exact. Accepted samples fill the
 * latest reading and a running power sum for the current second. Commands are checked through the
 * text log of the rig's trainer, where their order matters.
 */
#include "ride/engine/RideEngine.h"

#include "ride/engine/testing/RideEngineFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

class RideEngineTest : public ::testing::Test {
protected:
    EngineRig rig;
};

} // namespace

TEST_F(RideEngineTest, CreationPublishesTheFirstSecondAndTellsTheTrainerTheRider)
{
    // An FTP of 200 W and a share of 0.75 make the 150 W target expected below.
    const auto engine = rig.make(steadyWorkout(600, 0.75), 200, true, straightRoute(2000, 10));
    const RideState& state = engine->state();
    EXPECT_EQ(state.total, 600);
    EXPECT_EQ(state.elapsed, 0);
    EXPECT_EQ(state.targetWatts, 150);
    EXPECT_EQ(state.segmentLabel, "Steady 75%");
    EXPECT_TRUE(state.isCoasting);
    EXPECT_FALSE(state.isPaused);
    EXPECT_FALSE(state.hasStarted);
    EXPECT_TRUE(state.ergEnabled);
    EXPECT_TRUE(state.controlsTrainer);
    EXPECT_TRUE(state.hasTargets);
    EXPECT_FALSE(state.isOpenEnded);
    EXPECT_FALSE(state.powerTargetBaseWatts);
    EXPECT_EQ(state.gear, 14);
    EXPECT_EQ(state.intensityBias, 1.0);
    ASSERT_TRUE(state.route);
    EXPECT_EQ(state.route->distanceMeters, 0);
    EXPECT_EQ(rig.trainer.riders, (std::vector<std::pair<double, double>> {{75, 9}}));
    // Creating sends no command.
    EXPECT_TRUE(rig.trainer.log.empty());
    EXPECT_EQ(engine->physics(), (RidePhysics {VirtualSpeedEstimator::forRider(75), 0, 0}));
    EXPECT_EQ(engine->trainerPhysics(), engine->physics());
    EXPECT_TRUE(engine->corners());
}

TEST_F(RideEngineTest, WithoutATrainerTheRideOnlyReadsSensors)
{
    // The target of 150 W is still published, although ERG is off and no rider is announced to the
    // device.
    const auto engine = rig.make(steadyWorkout(600, 0.75), 200, false);
    EXPECT_FALSE(engine->state().controlsTrainer);
    EXPECT_FALSE(engine->state().ergEnabled);
    EXPECT_EQ(engine->state().targetWatts, 150);
    EXPECT_FALSE(engine->state().route);
    EXPECT_FALSE(engine->corners());
    EXPECT_TRUE(rig.trainer.riders.empty());
}

TEST_F(RideEngineTest, RiderWeightIsLimited)
{
    // Weights are kept within 35 to 250 kg, and NaN becomes 75. The same kept value has to reach
    // the speed model, the physics and the trainer, or they would disagree about the rider.
    const struct {
        double given, kept;
    } cases[] = {{20, 35}, {300, 250}, {std::numeric_limits<double>::quiet_NaN(), 75}, {68.5, 68.5}};
    for (const auto& c : cases) {
        // The rig's trainer is shared by the rows, so earlier entries must go before the exact
        // comparison.
        rig.trainer.riders.clear();
        const auto engine = rig.make(freeRideWorkout(600), 200, true, std::nullopt, std::nullopt, c.given);
        EXPECT_EQ(engine->virtualSpeed().riderWeightKG, c.kept);
        EXPECT_EQ(engine->physics().model.riderWeightKG, c.kept);
        EXPECT_EQ(rig.trainer.riders, (std::vector<std::pair<double, double>> {{c.kept, 9}}));
    }
}

TEST_F(RideEngineTest, OpenEndedRidesAndPowerTargets)
{
    // A ride held at one power: one steady block of 21600 s.
    const auto held = rig.make(steadyWorkout(21600, 1.1), 200);
    EXPECT_TRUE(held->state().isOpenEnded);
    // 1.1 × 200 W; the base is published for a held power and stays empty for a free ride.
    EXPECT_EQ(held->state().powerTargetBaseWatts, 220);

    const auto free = rig.make(freeRideWorkout(21600));
    EXPECT_TRUE(free->state().isOpenEnded);
    EXPECT_FALSE(free->state().powerTargetBaseWatts);
    EXPECT_FALSE(free->state().hasTargets);
    EXPECT_FALSE(free->state().targetWatts);

    const auto shortFree = rig.make(freeRideWorkout(3600));
    EXPECT_FALSE(shortFree->state().isOpenEnded);

    // The first block alone is as long as the open-ended rides above, but a second block gives the
    // ride an end.
    const auto twoBlocks = rig.make(workoutOf({WorkoutBlock::freeRide(21600), WorkoutBlock::freeRide(60)}));
    EXPECT_FALSE(twoBlocks->state().isOpenEnded);
}

TEST_F(RideEngineTest, SamplesOutsideTheFreshWindowAreDropped)
{
    const auto engine = rig.make(freeRideWorkout(600));
    const Date now = rig.clock.now();
    // The window excludes an age of exactly 5 s and allows no future time, not even a millisecond.
    engine->receive(rig.reading(200), now.addingSeconds(-5.0));
    EXPECT_FALSE(engine->state().latest);
    engine->receive(rig.reading(200), now.addingSeconds(0.001));
    EXPECT_FALSE(engine->state().latest);
    engine->receive(rig.reading(200), now.addingSeconds(-4.9));
    EXPECT_TRUE(engine->state().latest);
    EXPECT_EQ(engine->lastSampleAt(), now.addingSeconds(-4.9));
    // Never back in time.
    engine->receive(rig.reading(300), now.addingSeconds(-4.95));
    EXPECT_EQ(engine->state().latest->powerWatts, 200);
}

TEST_F(RideEngineTest, StalePowerReadingIsDroppedFromAnAcceptedSample)
{
    const auto engine = rig.make(freeRideWorkout(600));
    TrainerSample sample = rig.reading(200, 88.0);
    // Received now but measured 6 s ago: the sample is accepted for its cadence, while the power
    // goes, and with it the speed derived from power.
    sample.powerMeasuredAt = rig.clock.now().addingSeconds(-6.0);
    engine->receive(sample);
    ASSERT_TRUE(engine->state().latest);
    EXPECT_FALSE(engine->state().latest->powerWatts);
    EXPECT_FALSE(engine->state().latest->speedKPH);
    EXPECT_EQ(engine->state().latest->cadenceRPM, 88.0);
    EXPECT_EQ(engine->secondPower(), RideEngine::SecondPower {});

    // Measured in the future: dropped too.
    rig.clock.advance(1);
    sample.powerMeasuredAt = rig.clock.now().addingSeconds(0.5);
    engine->receive(sample);
    EXPECT_FALSE(engine->state().latest->powerWatts);
}

TEST_F(RideEngineTest, ReadingDeliveredTwiceIsCountedOnce)
{
    const auto engine = rig.make(freeRideWorkout(600));
    const TrainerSample sample = rig.reading(200);
    engine->receive(sample);
    // The same measurement time marks the repeat, so one reading doesn't weigh twice in the mean
    // of the second.
    engine->receive(sample);
    EXPECT_EQ(engine->secondPower().count, 1);
    EXPECT_EQ(engine->secondPower().sum, 200);
    EXPECT_EQ(engine->secondPower().measuredAt, sample.powerMeasuredAt);

    // Without its own measurement time every delivery counts.
    TrainerSample unstamped;
    unstamped.powerWatts = 100;
    engine->receive(unstamped);
    engine->receive(unstamped);
    EXPECT_EQ(engine->secondPower().count, 3);
    EXPECT_EQ(engine->secondPower().sum, 400);
}

TEST_F(RideEngineTest, InvalidatedTelemetryRefusesOlderMeasurements)
{
    const auto engine = rig.make(freeRideWorkout(600));
    engine->receive(rig.reading(200));
    // Taken 0.5 s before the invalidation and delivered 0.5 s after it. It is just 1 s old by
    // then, so the freshness window would accept it and the invalidation time has to refuse it.
    const TrainerSample before = rig.reading(210);
    rig.clock.advance(0.5);
    engine->invalidateTelemetry();
    EXPECT_FALSE(engine->state().latest);
    EXPECT_EQ(engine->secondPower(), RideEngine::SecondPower {});
    EXPECT_FALSE(engine->lastSampleAt());
    EXPECT_EQ(engine->telemetryInvalidatedAt(), rig.clock.now());

    rig.clock.advance(0.5);
    engine->receive(before); // received now, measured before the invalidation
    EXPECT_FALSE(engine->state().latest);
    engine->receive(rig.reading(220));
    EXPECT_EQ(engine->state().latest->powerWatts, 220);
}

TEST_F(RideEngineTest, HeartRateIsSeenOnlyAboveZero)
{
    const auto engine = rig.make(freeRideWorkout(600));
    // A reading of 0 is no evidence of a heart-rate source, so the flag needs a value above it.
    engine->receive(rig.reading(150, std::nullopt, 0));
    EXPECT_FALSE(engine->heartRateSeen());
    rig.clock.advance(0.1);
    engine->receive(rig.reading(150, std::nullopt, 121));
    EXPECT_TRUE(engine->heartRateSeen());
}

TEST_F(RideEngineTest, SpeedShownComesFromTheModelOffCourseAndThePhysicsOnIt)
{
    const auto offCourse = rig.make(freeRideWorkout(600));
    TrainerSample sample = rig.reading(250);
    sample.speedKPH = 29.0;
    offCourse->receive(sample);
    EXPECT_EQ(offCourse->state().latest->speedKPH, offCourse->virtualSpeed().speedKPH(250));
    EXPECT_EQ(offCourse->state().latest->trainerSpeedKPH, 29.0); // the device's own speed is kept

    const auto onCourse = rig.make(freeRideWorkout(600), 200, true, straightRoute(2000, 10));
    onCourse->startAlong(0, 7.5);
    // The sample now carries both speeds, 29 in speedKPH and 31 here; a trainer speed already
    // given wins over the other.
    sample.trainerSpeedKPH = 31.0;
    onCourse->receive(sample);
    EXPECT_DOUBLE_EQ(*onCourse->state().latest->speedKPH, 7.5 * 3.6);
    EXPECT_EQ(onCourse->state().latest->trainerSpeedKPH, 31.0);
}

TEST_F(RideEngineTest, StartResumesAndAppliesTheTargetUnlessPaused)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->start(false);
    EXPECT_EQ(rig.trainer.log, (std::vector<std::string> {"resume", "erg 150"}));
    EXPECT_EQ(engine->lastCommanded(), 150);
    // Not forced: a second start sends no target again.
    engine->start(false);
    EXPECT_EQ(rig.trainer.log, (std::vector<std::string> {"resume", "erg 150", "resume"}));

    const auto paused = rig.make(steadyWorkout(600, 0.75));
    paused->restore({}, 0, 1.0, true, true, std::nullopt, std::nullopt, std::nullopt);
    rig.trainer.log.clear();
    paused->start(false);
    // A paused ride sends pause in place of resume and no target at all, so the trainer isn't
    // loaded before the rider continues.
    EXPECT_EQ(rig.trainer.log, (std::vector<std::string> {"pause"}));
    EXPECT_TRUE(paused->state().isPaused);
    EXPECT_FALSE(paused->state().isCoasting);
}

TEST_F(RideEngineTest, FailedStartReleasesTheTrainerAndThrows)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    rig.trainer.failErg = true;
    rig.trainer.failEnd = true;
    EXPECT_THROW(engine->start(false), TrainerServiceError);
    // The failed target is not logged, while end is logged even though it fails too. Start thus
    // tries to release the trainer and still throws.
    EXPECT_EQ(rig.trainer.log, (std::vector<std::string> {"resume", "end"}));
    // Staying incomplete matters, since a complete engine ignores start and could not be tried
    // again.
    EXPECT_FALSE(engine->state().isComplete);
}

TEST_F(RideEngineTest, StartCanFeedItselfFromTheTrainer)
{
    const auto engine = rig.make(freeRideWorkout(600));
    engine->start(true);
    rig.trainer.samplePublisher.send(rig.reading(180));
    ASSERT_TRUE(engine->state().latest);
    EXPECT_EQ(engine->lastSampleAt(), rig.clock.now());
    // After finish, samples from the publisher change nothing, and the last reading stays
    // readable.
    engine->finish();
    rig.clock.advance(1);
    rig.trainer.samplePublisher.send(rig.reading(190));
    EXPECT_EQ(engine->state().latest->powerWatts, 180);

    // Without the flag the controller feeds the samples.
    const auto fed = rig.make(freeRideWorkout(600));
    fed->start(false);
    rig.trainer.samplePublisher.send(rig.reading(180));
    EXPECT_FALSE(fed->state().latest);
}

TEST_F(RideEngineTest, FinishCompletesTheRideAndReportsAFailedRelease)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->start(false);
    rig.trainer.failEnd = true;
    // finish() doesn't throw when the release fails. It completes the ride and leaves the failure
    // as text, which lets tick() close the last second without rolling it back.
    engine->finish();
    EXPECT_TRUE(engine->state().isComplete);
    EXPECT_FALSE(engine->state().targetWatts);
    EXPECT_FALSE(engine->state().segmentLabel);
    EXPECT_FALSE(engine->state().isCoasting);
    EXPECT_EQ(engine->trainerControlError(),
              "Ride ended, but trainer release was not confirmed: " + ScriptedTrainer::refusal());
    EXPECT_EQ(engine->intervalOutlook(), RideIntervalOutlook::none());

    // A second finish asks again; success clears the text.
    rig.trainer.failEnd = false;
    engine->finish();
    EXPECT_FALSE(engine->trainerControlError());
    // The refused attempt is counted as well: completion doesn't stop a further finish from
    // reaching the trainer.
    EXPECT_EQ(std::count(rig.trainer.log.begin(), rig.trainer.log.end(), "end"), 2);

    // A complete engine ignores samples, starts and ticks.
    rig.trainer.log.clear();
    engine->receive(rig.reading(200));
    engine->start(false);
    engine->tick(rig.clock.now());
    EXPECT_FALSE(engine->state().latest);
    EXPECT_TRUE(rig.trainer.log.empty());
    EXPECT_TRUE(engine->records().empty());
}

TEST_F(RideEngineTest, IntervalOutlookFollowsTheCountedTime)
{
    const auto engine = rig.make(workoutOf({WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(120, 1.0)}));
    const RideIntervalOutlook outlook = engine->intervalOutlook();
    // At second 0 the first block runs, so the step number counts from one and the next target is
    // the second block's 1.0 × 200 W.
    EXPECT_EQ(outlook.stepIndex, 1);
    EXPECT_EQ(outlook.nextTargetWatts, 200);
    EXPECT_EQ(outlook.ftp, 200);
}

TEST_F(RideEngineTest, RouteViewsNeedACourse)
{
    const auto offCourse = rig.make(freeRideWorkout(600));
    // Empty optionals rather than 0, because 0 is a real position on a course.
    EXPECT_FALSE(offCourse->routeDistanceMeters());
    EXPECT_FALSE(offCourse->routeSpeedMPS());

    const auto onCourse = rig.make(freeRideWorkout(600), 200, true, straightRoute(2000, 10));
    onCourse->startAlong(120, 6);
    EXPECT_EQ(onCourse->routeDistanceMeters(), 120);
    EXPECT_EQ(onCourse->routeSpeedMPS(), 6);
}
