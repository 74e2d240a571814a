/*
 * Drives the engine second by second and checks the clock, the records, the pauses and the undoing
 * of a failed second. rig.second() stands for one second of a ride: the clock moves on, an
 * optional reading arrives and tick() runs; with no reading the last one ages. Power decides the
 * path: above 0 W time is counted, at 0 W or without telemetry the second is a stop or, before the
 * first stroke, a wait. Results are read from the engine, the trainer's log and the record sink.
 */
#include "ride/engine/RideEngine.h"

#include "ride/engine/testing/RideEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

class RideEngineTickTest : public ::testing::Test {
protected:
    EngineRig rig;

    // A sample with a reading that carries no power.
    TrainerSample powerless() const
    {
        TrainerSample sample;
        // Power stays unset, and tick() treats that unlike a reading of 0 W: it can't count as
        // rolling.
        sample.cadenceRPM = 0.0;
        return sample;
    }
};

} // namespace

TEST_F(RideEngineTickTest, PowerOfASecondIsTheRoundedMeanOfItsReadings)
{
    // 401 / 2 = 200.5 goes up to 201, 302 / 3 = 100.67 to 101, and 441 / 4 = 110.25 down to 110.
    const struct {
        std::vector<int> readings;
        int power;
    } cases[] = {{{200, 201}, 201}, {{180}, 180}, {{100, 101, 101}, 101}, {{90, 100, 120, 131}, 110}};
    for (const auto& c : cases) {
        const auto engine = rig.make(freeRideWorkout(600));
        for (int watts : c.readings) {
            // Gives each reading its own measurement time. Without it the two readings of 101
            // would be taken for one delivered twice.
            rig.clock.advance(0.2);
            engine->receive(rig.reading(watts));
        }
        rig.clock.advance(0.2);
        engine->tick(rig.clock.now());
        ASSERT_EQ(engine->records().size(), 1u);
        EXPECT_EQ(engine->records().back().sample.powerWatts, c.power);
        EXPECT_EQ(engine->state().latest->powerWatts, c.power);
        // The sum starts again; the measurement time stays to recognise a repeated reading.
        EXPECT_EQ(engine->secondPower().count, 0);
        EXPECT_TRUE(engine->secondPower().measuredAt);
    }
}

TEST_F(RideEngineTickTest, TelemetryOlderThanFiveSecondsIsCleared)
{
    const auto engine = rig.make(freeRideWorkout(600));
    // The reading is 1, 2 and 3 s old in the loop, 4 s old in the next second and 5 s old in the
    // last one, where it is cleared. Time therefore stops at 5 and the first stopped second is
    // counted.
    rig.second(*engine, 200);
    for (int i = 0; i < 3; ++i)
        rig.second(*engine, std::nullopt);
    // Four seconds on the reading still stands: the rider counts as pedalling.
    rig.second(*engine, std::nullopt);
    EXPECT_TRUE(engine->state().latest);
    EXPECT_EQ(engine->state().elapsed, 5);
    rig.second(*engine, std::nullopt);
    EXPECT_FALSE(engine->state().latest);
    EXPECT_EQ(engine->state().elapsed, 5);
    EXPECT_EQ(engine->stoppedTicks(), 1);
}

TEST_F(RideEngineTickTest, WaitingForTheFirstPedalStroke)
{
    const auto engine = rig.make(steadyWorkout(600, 0.5));
    engine->start(false);
    rig.second(*engine, std::nullopt);
    rig.second(*engine, 0);
    rig.second(*engine, std::nullopt);
    EXPECT_EQ(engine->waitingTicks(), 3);
    EXPECT_EQ(engine->state().elapsed, 0);
    EXPECT_TRUE(engine->records().empty());
    EXPECT_TRUE(engine->state().isCoasting);
    EXPECT_FALSE(engine->state().hasStarted);
    EXPECT_FALSE(engine->state().isPaused); // waiting never pauses
    // The target is held while waiting.
    EXPECT_EQ(rig.trainer.ergTargets, (std::vector<int> {100}));

    rig.second(*engine, 120);
    EXPECT_TRUE(engine->state().hasStarted);
    EXPECT_EQ(engine->state().elapsed, 1);
    EXPECT_FALSE(engine->state().isCoasting);
    ASSERT_EQ(engine->records().size(), 1u);
    // A record carries the time at the end of its second, so the first one says 1, not 0.
    EXPECT_EQ(engine->records()[0].elapsed, 1);
    EXPECT_EQ(engine->records()[0].targetWatts, 100);
    EXPECT_EQ(engine->records()[0].timestamp, rig.clock.now());
    EXPECT_EQ(rig.sunk, engine->records());
}

TEST_F(RideEngineTickTest, RecordTakesTheTickTimeStampOrTheClock)
{
    const auto engine = rig.make(freeRideWorkout(600));
    rig.clock.advance(1);
    engine->receive(rig.reading(150));
    const Date stamp = rig.clock.now().addingSeconds(-0.25);
    engine->tick(stamp);
    rig.clock.advance(1);
    engine->receive(rig.reading(150));
    engine->tick(std::nullopt);
    ASSERT_EQ(engine->records().size(), 2u);
    EXPECT_EQ(engine->records()[0].timestamp, stamp);
    EXPECT_EQ(engine->records()[1].timestamp, rig.clock.now());
    EXPECT_FALSE(engine->records()[1].route);
}

TEST_F(RideEngineTickTest, RollingWithoutPowerOnADescentIsNeitherCountedNorStopped)
{
    const auto engine = rig.make(freeRideWorkout(600), 200, true, straightRoute(5000, 10, [](double) { return -0.06; }));
    // Starting at a position marks the ride as started, so the 0 W seconds below are coasting
    // rather than waiting.
    engine->startAlong(0, 8);
    EXPECT_TRUE(engine->state().hasStarted);
    for (int i = 0; i < 5; ++i)
        rig.second(*engine, 0);
    EXPECT_EQ(engine->stoppedTicks(), 0);
    EXPECT_FALSE(engine->state().isPaused);
    EXPECT_TRUE(engine->state().isCoasting);
    EXPECT_EQ(engine->state().elapsed, 0);
    ASSERT_EQ(engine->records().size(), 5u);
    EXPECT_TRUE(std::all_of(engine->records().begin(), engine->records().end(),
                            [](const RideRecord& record) { return record.elapsed == 0; }));
    // Five seconds at the initial 8 m/s would be 40 m; more shows that the descent speeds the
    // rider up.
    EXPECT_GT(engine->physics().distanceMeters, 40.0);
    EXPECT_GT(engine->records().back().route->distanceMeters, engine->records().front().route->distanceMeters);
}

TEST_F(RideEngineTickTest, StoppedRiderPausesAutomatically)
{
    // Simulation: two stopped seconds.
    const auto free = rig.make(freeRideWorkout(600));
    rig.second(*free, 150);
    rig.clock.advance(1);
    // The rider still rolls from the second at 150 W. A 0 W reading would clear the count here, so
    // the sample must carry no power at all.
    free->receive(powerless());
    free->tick(rig.clock.now());
    EXPECT_EQ(free->stoppedTicks(), 1);
    EXPECT_TRUE(free->state().isCoasting);
    EXPECT_FALSE(free->state().isPaused);
    rig.clock.advance(1);
    free->receive(powerless());
    free->tick(rig.clock.now());
    EXPECT_TRUE(free->state().isPaused);
    EXPECT_TRUE(free->state().isAutoPaused);
    EXPECT_FALSE(free->state().isCoasting);
    // One pedalled and two stopped seconds: the second that triggers the pause is recorded before
    // it.
    EXPECT_EQ(free->records().size(), 3u); // stopped seconds are recorded
    EXPECT_EQ(free->records().back().elapsed, 1);

    // Stale telemetry counts as stopped too.
    const auto stale = rig.make(freeRideWorkout(600));
    rig.second(*stale, 150);
    // Past the 5 s limit, so tick() clears the reading of 150 W instead of counting it as
    // pedalling.
    rig.clock.advance(6);
    stale->tick(rig.clock.now());
    EXPECT_EQ(stale->stoppedTicks(), 1);

    // ERG with a target: three.
    rig.trainer.log.clear();
    const auto erg = rig.make(steadyWorkout(600, 0.5));
    rig.second(*erg, 150);
    // Still rolling, yet each 0 W second counts, because ERG has a target.
    rig.second(*erg, 0);
    rig.second(*erg, 0);
    EXPECT_FALSE(erg->state().isPaused);
    EXPECT_EQ(erg->stoppedTicks(), 2);
    rig.second(*erg, 0);
    EXPECT_TRUE(erg->state().isAutoPaused);
    EXPECT_EQ(std::count(rig.trainer.log.begin(), rig.trainer.log.end(), "pause"), 1);
}

TEST_F(RideEngineTickTest, AutomaticPauseEndsAfterTwoPedalledSeconds)
{
    const auto engine = rig.make(steadyWorkout(600, 0.5));
    engine->start(false);
    rig.second(*engine, 150);
    for (int i = 0; i < 3; ++i)
        rig.second(*engine, 0);
    ASSERT_TRUE(engine->state().isAutoPaused);

    rig.second(*engine, 14);
    rig.second(*engine, 14);
    rig.second(*engine, 14);
    EXPECT_TRUE(engine->state().isPaused);
    EXPECT_EQ(engine->pedalTicks(), 0);
    // Taken once the automatic pause has begun; even the second that resumes the ride must add
    // nothing to it.
    const std::size_t recorded = engine->records().size();

    rig.second(*engine, 20);
    EXPECT_TRUE(engine->state().isPaused);
    EXPECT_EQ(engine->pedalTicks(), 1);
    rig.trainer.log.clear();
    rig.second(*engine, 20);
    EXPECT_FALSE(engine->state().isPaused);
    EXPECT_FALSE(engine->state().isAutoPaused);
    // 100 W was the last target before the pause too, so resuming sends it again although it has
    // not changed.
    EXPECT_EQ(rig.trainer.log, (std::vector<std::string> {"resume", "erg 100"}));
    // Paused seconds are neither recorded nor counted.
    EXPECT_EQ(engine->records().size(), recorded);
    EXPECT_EQ(engine->state().elapsed, 1);
}

TEST_F(RideEngineTickTest, ManualPauseIsNotEndedByPedalling)
{
    const auto engine = rig.make(steadyWorkout(600, 0.5));
    rig.second(*engine, 150);
    engine->pause();
    for (int i = 0; i < 4; ++i)
        rig.second(*engine, 250);
    EXPECT_TRUE(engine->state().isPaused);
    EXPECT_FALSE(engine->state().isAutoPaused);
    EXPECT_EQ(engine->pedalTicks(), 0);
    EXPECT_EQ(engine->state().elapsed, 1);
}

TEST_F(RideEngineTickTest, LastSecondRecordsThePreviousTargetAndFinishes)
{
    const auto engine = rig.make(workoutOf({WorkoutBlock::ramp(60, 0.5, 1.0, RampKind::ramp)}));
    engine->start(false);
    for (int i = 0; i < 59; ++i)
        rig.second(*engine, 200);
    EXPECT_EQ(engine->state().targetWatts, 198); // 200 × (0.5 + 0.5 × 59 / 60)
    const std::size_t sent = rig.trainer.ergTargets.size();
    // The ramp would reach 200 W here. The final second skips applyTarget(), so nothing new is
    // sent and the record keeps 198.
    rig.second(*engine, 200);
    EXPECT_TRUE(engine->state().isComplete);
    EXPECT_EQ(engine->state().elapsed, 60);
    EXPECT_EQ(engine->records().back().elapsed, 60);
    EXPECT_EQ(engine->records().back().targetWatts, 198);
    EXPECT_EQ(engine->records().size(), 60u);
    EXPECT_EQ(rig.trainer.ergTargets.size(), sent);
    EXPECT_EQ(rig.trainer.log.back(), "end");
}

TEST_F(RideEngineTickTest, FailedRecordRollsTheSecondBack)
{
    const auto engine = rig.make(freeRideWorkout(600), 200, true, straightRoute(5000, 10));
    for (int i = 0; i < 3; ++i)
        rig.second(*engine, 250);
    const RideState before = engine->state();
    const RidePhysics riderBefore = engine->physics();
    const RidePhysics shadowBefore = engine->trainerPhysics();
    rig.failRecord = true;
    rig.clock.advance(1);
    engine->receive(rig.reading(250));
    // The sink throws after the riders have moved and elapsed has become 4; all of that has to go
    // back together.
    EXPECT_THROW(engine->tick(rig.clock.now()), MessageError);
    EXPECT_EQ(engine->records().size(), 3u);
    EXPECT_EQ(engine->state().elapsed, 3);
    EXPECT_EQ(engine->state().route, before.route);
    EXPECT_EQ(engine->physics(), riderBefore);
    EXPECT_EQ(engine->trainerPhysics(), shadowBefore);

    rig.failRecord = false;
    // The repeated second takes the place of the failed one: 4 counted seconds and 4 records, with
    // no gap between them.
    rig.second(*engine, 250);
    EXPECT_EQ(engine->state().elapsed, 4);
    EXPECT_EQ(engine->records().size(), 4u);
}

TEST_F(RideEngineTickTest, FailedTrainerCommandRollsTheSecondBack)
{
    const auto engine = rig.make(workoutOf({WorkoutBlock::steady(10, 0.5), WorkoutBlock::steady(10, 0.8)}));
    engine->start(false);
    for (int i = 0; i < 9; ++i)
        rig.second(*engine, 150);
    rig.trainer.failErg = true;
    rig.clock.advance(1);
    engine->receive(rig.reading(150));
    // Second 10 begins the 0.8 block, so 160 W is due and refused. It fails before record(), which
    // leaves 9 records, and 100 W stays the remembered target.
    EXPECT_THROW(engine->tick(rig.clock.now()), TrainerServiceError);
    EXPECT_EQ(engine->state().elapsed, 9);
    EXPECT_EQ(engine->records().size(), 9u);
    EXPECT_EQ(engine->lastCommanded(), 100);
}

TEST_F(RideEngineTickTest, CadenceAlertAfterThreeSecondsOffTarget)
{
    // The target is 90, so 96 and 84 are off it and 95 is not. The alert comes with the third such
    // second in a row; one at 0 or 92 starts the count again.
    const struct {
        std::vector<double> cadences;
        std::vector<bool> alerts;
    } cases[] = {
        {{96, 96, 96, 96}, {false, false, true, true}},
        {{95, 95, 95, 95}, {false, false, false, false}},
        {{84, 84, 84}, {false, false, true}},
        {{96, 96, 0, 96, 96}, {false, false, false, false, false}},
        {{96, 96, 92, 96}, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        const auto engine = rig.make(steadyWorkout(600, 0.6, 90));
        for (std::size_t i = 0; i < c.cadences.size(); ++i) {
            rig.second(*engine, 180, c.cadences[i]);
            EXPECT_EQ(engine->state().cadenceAlert, c.alerts[i]) << "second " << i + 1 << " at " << c.cadences[i];
        }
        EXPECT_EQ(engine->lastTargetCadence(), 90);
    }
}

TEST_F(RideEngineTickTest, CadenceAlertEndsWithItsTarget)
{
    const auto engine = rig.make(workoutOf({WorkoutBlock::steady(5, 0.6, 90), WorkoutBlock::steady(60, 0.6)}));
    for (int i = 0; i < 4; ++i)
        rig.second(*engine, 180, 60.0);
    EXPECT_TRUE(engine->state().cadenceAlert);
    // Elapsed becomes 5 before the cadence is checked, so this second already belongs to the block
    // without a cadence target.
    rig.second(*engine, 180, 60.0);
    EXPECT_FALSE(engine->state().cadenceAlert);
    EXPECT_FALSE(engine->lastTargetCadence());
}

TEST_F(RideEngineTickTest, HeldRiderStaysPutWhileTheClockCounts)
{
    const auto engine = rig.make(freeRideWorkout(600), 200, true, straightRoute(5000, 10));
    // 400 W counts as pedalling and moves the clock, but advanceRoute() holds the rider at 500 m
    // and returns before any physics step.
    engine->hold(500);
    for (int i = 0; i < 5; ++i)
        rig.second(*engine, 400);
    EXPECT_EQ(engine->physics().distanceMeters, 500);
    EXPECT_EQ(engine->physics().speedMPS, 0);
    EXPECT_EQ(engine->state().elapsed, 5);
    EXPECT_EQ(engine->state().latest->speedKPH, 0);
    EXPECT_EQ(engine->records().back().route->distanceMeters, 500);
}

TEST_F(RideEngineTickTest, RiderAndShadowRiderOnTheCourse)
{
    // Halves the climbs: the shadow rider feels 2.5 % where the rider climbs 5 %.
    rig.feel = HillFeel(0.5, 0.5, 0.2);
    const auto engine = rig.make(freeRideWorkout(600), 200, true, straightRoute(5000, 10, [](double) { return 0.05; }));
    for (int i = 0; i < 30; ++i)
        rig.second(*engine, 250);
    const RidePhysics& rider = engine->physics();
    // The shadow rider feels half the climb, so it rides faster.
    EXPECT_GT(engine->trainerPhysics().speedMPS, rider.speedMPS + 0.5);
    EXPECT_EQ(engine->state().route, engine->route()->position(rider.distanceMeters, true));
    EXPECT_DOUBLE_EQ(*engine->state().latest->speedKPH, rider.speedMPS * 3.6);
    EXPECT_EQ(engine->records().back().route, RouteSample::of(*engine->state().route));

    // The rider alone follows the force balance on the course grade.
    RidePhysics alone {engine->virtualSpeed(), 0, 0};
    for (int i = 0; i < 30; ++i)
        alone.advance(250, 1, 0.05);
    EXPECT_NEAR(rider.speedMPS, alone.speedMPS, 1e-9);
    EXPECT_NEAR(rider.distanceMeters, alone.distanceMeters, 1e-9);
}

TEST_F(RideEngineTickTest, CornersCapTheSpeed)
{
    // A long descent into a hairpin: north 600 m, 10 m east, back south.
    Route route;
    route.id = "hairpin";
    route.lengthMeters = 1200;
    route.spacingMeters = 10;
    for (int i = 0; i <= 120; ++i) {
        const double d = i * 10.0;
        double north = d;
        double east = 0;
        // Points come every 10 m, so 600 m is (600, 0), 610 m is (600, 10) and 620 m is (590, 10),
        // as north and east in metres.
        if (d > 600) {
            north = 600 - (d - 610);
            east = 10;
        }
        if (d > 600 && d <= 610) {
            north = 600;
            east = d - 600;
        }
        // The divisors turn metres into degrees of latitude, and of longitude near 46° north. The
        // height falls by 8 m per 100 m, in keeping with the grade of -0.08.
        route.points.push_back({d, 46 + north / 111194.92664455873, 14.5 + east / 77240.0, 500 - d * 0.08, -0.08});
    }
    const auto engine = rig.make(freeRideWorkout(600), 200, true, route);
    engine->startAlong(0, 1);
    ASSERT_TRUE(engine->corners());
    const double bend = engine->corners()->limitMPS(605);
    ASSERT_LT(bend, 15.0);
    double fastestBefore = 0;
    double fastestInTheBend = 0;
    for (int i = 0; i < 120 && engine->physics().distanceMeters < 700; ++i) {
        rig.second(*engine, 0);
        const RidePhysics& rider = engine->physics();
        // The last sub-step began one tenth of the speed earlier.
        EXPECT_LE(rider.speedMPS, engine->corners()->limitMPS(rider.distanceMeters - 0.1 * rider.speedMPS) + 1e-6);
        if (rider.distanceMeters < 500)
            fastestBefore = std::max(fastestBefore, rider.speedMPS);
        if (rider.distanceMeters > 590 && rider.distanceMeters < 620)
            fastestInTheBend = std::max(fastestInTheBend, rider.speedMPS);
    }
    EXPECT_GT(engine->physics().distanceMeters, 620);
    EXPECT_GT(fastestBefore, 14.0);
    // The maximum starts at 0, so this makes sure that a second ended inside the bend; otherwise
    // the next check would pass without proof.
    EXPECT_GT(fastestInTheBend, 0.0);
    EXPECT_LT(fastestInTheBend, 12.0);
}
