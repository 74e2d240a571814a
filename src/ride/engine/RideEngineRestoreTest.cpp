/*
 * Checks what an engine looks like right after restore, and in a few cases after the next second
 * or start. The tests hand over made-up records together with saved values, leaving out some of
 * them to choose which source restore has to use for time, distance, speed and route start. Tests
 * of the course part need an engine with a route, which onCourse supplies; without one restore
 * skips that part. The remaining tests cover the bias limits, the cleared readings and commands,
 * and the refusal once a ride is complete.
 */
#include "ride/engine/RideEngine.h"

#include "ride/engine/testing/RideEngineFixture.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

class RideEngineRestoreTest : public ::testing::Test {
protected:
    EngineRig rig;

    // Optional arguments left out stay empty in the record, which is how a test steers restore
    // from one branch to another.
    static RideRecord recorded(double elapsed, std::optional<int> watts, std::optional<double> distance = std::nullopt,
                               std::optional<double> speedKPH = std::nullopt, std::optional<int> heartRate = std::nullopt)
    {
        RideRecord record;
        record.timestamp = Date(690000000.0 + elapsed);
        record.elapsed = elapsed;
        record.sample.powerWatts = watts;
        record.sample.speedKPH = speedKPH;
        record.sample.heartRateBPM = heartRate;
        // Without a distance the record has no route sample, and restore then falls through to
        // replaying the power unless a saved distance is given.
        if (distance)
            record.route = RouteSample {*distance, 100, 0, 46, 14.5};
        return record;
    }

    std::unique_ptr<RideEngine> onCourse(double total = 3600)
    {
        return rig.make(freeRideWorkout(total), 200, true, straightRoute(10000, 10));
    }
};

} // namespace

TEST_F(RideEngineRestoreTest, NothingToRestore)
{
    const auto engine = onCourse();
    // With no time and no records nothing marks the ride as started, and the replay loop has
    // nothing to ride, so the rider stands at zero.
    engine->restore({}, 0, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(engine->state().hasStarted);
    EXPECT_EQ(engine->physics().distanceMeters, 0);
    EXPECT_EQ(engine->physics().speedMPS, 0);
    EXPECT_TRUE(engine->state().isCoasting);
    EXPECT_EQ(engine->state().routeStartMeters, 0);
}

TEST_F(RideEngineRestoreTest, CountedTimeAndRecords)
{
    // In the first row the record's 510 beats the given 500 and is then cut to the plan's 480. In
    // the second the given 500 beats the record's 400. The row with -20 shows a negative time
    // becoming zero without starting the ride.
    const struct {
        double given;
        std::vector<double> recordElapsed;
        double total;
        double elapsed;
        bool started;
    } cases[] = {
        {500, {510}, 480, 480, true},
        {500, {400}, 3600, 500, true},
        {300, {310}, 3600, 310, true},
        {-20, {}, 3600, 0, false},
        {0, {0}, 3600, 0, true}, // records alone mark the ride started
        {12, {}, 3600, 12, true},
    };
    for (const auto& c : cases) {
        const auto engine = rig.make(freeRideWorkout(c.total));
        std::vector<RideRecord> records;
        for (double e : c.recordElapsed)
            records.push_back(recorded(e, 150));
        engine->restore(records, c.given, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
        EXPECT_EQ(engine->state().elapsed, c.elapsed) << c.given;
        EXPECT_EQ(engine->state().hasStarted, c.started) << c.given;
        EXPECT_EQ(engine->records(), records);
    }
}

TEST_F(RideEngineRestoreTest, ARideRestoredAfterASkipKeepsItsPlaceInThePlanAndItsRiddenTime)
{
    const auto engine = rig.make(workoutOf({WorkoutBlock::steady(300, 0.5), WorkoutBlock::steady(300, 1.0)}));
    std::vector<RideRecord> records;
    // 130 seconds were ridden but the plan stands at 310, as after a skip of 180 seconds. Plan
    // time must not be pulled back to the records, nor ridden time pushed up to the plan.
    for (int i = 1; i <= 130; ++i)
        records.push_back(recorded(i, 150));
    engine->restore(records, 310, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(engine->state().elapsed, 310);
    EXPECT_EQ(engine->state().ridden, 130);
    engine->start(false);
    rig.second(*engine, 150);
    // The new record continues ride time at 131, while its target comes from the second block,
    // which begins at 300 in plan time: 1.0 of 200 W.
    EXPECT_EQ(engine->records().back().elapsed, 131);
    EXPECT_EQ(engine->records().back().targetWatts, 200);
}

TEST_F(RideEngineRestoreTest, SavedCourseDistance)
{
    // Each row gives a saved distance, so the record's own speed of 20 km/h is not used. A
    // negative or missing saved speed becomes 0, and behind the start even a valid 5.0 is dropped.
    const struct {
        std::optional<double> lastRecordDistance;
        double saved;
        std::optional<double> savedSpeed;
        double distance, speed;
    } cases[] = {
        {150, 120, 6.0, 150, 6}, // the record lies further on
        {100, 120, 6.0, 120, 6},
        {std::nullopt, 120, -2.0, 120, 0},
        {std::nullopt, 120, std::nullopt, 120, 0},
        {std::nullopt, -30, 5.0, -30, 0}, // held behind the start
    };
    for (const auto& c : cases) {
        const auto engine = onCourse();
        std::vector<RideRecord> records;
        if (c.lastRecordDistance)
            records.push_back(recorded(10, 200, c.lastRecordDistance, 20));
        engine->restore(records, 10, 1.0, false, true, c.saved, c.savedSpeed, std::nullopt);
        EXPECT_EQ(engine->physics().distanceMeters, c.distance) << c.saved;
        EXPECT_EQ(engine->physics().speedMPS, c.speed) << c.saved;
        // The shadow rider has to match in both place and speed, because the simulated grade is
        // worked out from its speed.
        EXPECT_EQ(engine->trainerPhysics(), engine->physics());
        EXPECT_EQ(engine->state().route, engine->route()->position(c.distance, true));
    }
}

TEST_F(RideEngineRestoreTest, NegativeSavedDistanceOnALoopStaysBehindTheLine)
{
    const auto engine = rig.make(freeRideWorkout(3600), 200, true, loopRoute(2000, 200));
    engine->restore({}, 0, 1.0, false, true, -30.0, 4.0, std::nullopt);
    EXPECT_EQ(engine->physics().distanceMeters, -30);
    // On a loop of 2000 m, 30 m behind the line is 1970 m into the lap before the first, hence lap
    // -1. The rider's own distance stays negative and is not wrapped.
    EXPECT_EQ(engine->state().route->lap, -1);
    EXPECT_DOUBLE_EQ(engine->state().route->lapDistanceMeters, 1970);
}

TEST_F(RideEngineRestoreTest, LastRecordGivesThePositionWithoutAReplay)
{
    const auto engine = onCourse();
    // Two records of 200 W replayed from rest could not come near 4000 m, so this distance shows
    // that the last record was used. Its 36 km/h divided by 3.6 gives 10 m/s.
    engine->restore({recorded(1, 200, 3990, 35), recorded(2, 200, 4000, 36)}, 2, 1.0, false, true, std::nullopt,
                    std::nullopt, std::nullopt);
    EXPECT_EQ(engine->physics().distanceMeters, 4000);
    EXPECT_DOUBLE_EQ(engine->physics().speedMPS, 10);

    // Without a speed the rider stands; a negative distance reads as the start.
    const auto standing = onCourse();
    standing->restore({recorded(1, 200, -12)}, 1, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(standing->physics().distanceMeters, 0);
    EXPECT_EQ(standing->physics().speedMPS, 0);
}

TEST_F(RideEngineRestoreTest, ReplayRidesTheRecordedPowerAgain)
{
    const auto engine = onCourse();
    std::vector<RideRecord> records;
    // Every hundredth record has no power. The replay has to ride those as 0 W and not leave them
    // out, or distance and speed would drift from the comparison below.
    for (int i = 1; i <= 600; ++i)
        records.push_back(recorded(i, i % 100 == 0 ? std::nullopt : std::optional<int>(200)));
    engine->restore(records, 600, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);

    // A separate physics object with the engine's own speed model rides the same powers on the
    // flat from rest, giving an expected value that does not go through restore.
    RidePhysics alone {engine->virtualSpeed(), 0, 0};
    for (const RideRecord& record : records)
        alone.advance(record.sample.powerWatts.value_or(0), 1, 0);
    EXPECT_NEAR(engine->physics().distanceMeters, alone.distanceMeters, 1e-6);
    EXPECT_NEAR(engine->physics().speedMPS, alone.speedMPS, 1e-9);
    EXPECT_GT(engine->physics().distanceMeters, 4500); // about 10 min at 200 W
    EXPECT_EQ(engine->trainerPhysics(), engine->physics());
    EXPECT_EQ(engine->state().route, engine->route()->position(engine->physics().distanceMeters, true));
}

TEST_F(RideEngineRestoreTest, ReplayFollowsTheCourseGrade)
{
    // The grade is the same 0.04 everywhere, so the comparison needs no course lookup. A replay
    // that ignored the grade would get further than this rider.
    const auto engine = rig.make(freeRideWorkout(3600), 200, true, straightRoute(10000, 10, [](double) { return 0.04; }));
    std::vector<RideRecord> records;
    for (int i = 1; i <= 120; ++i)
        records.push_back(recorded(i, 220));
    engine->restore(records, 120, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    RidePhysics alone {engine->virtualSpeed(), 0, 0};
    for (int i = 0; i < 120; ++i)
        alone.advance(220, 1, 0.04);
    EXPECT_NEAR(engine->physics().distanceMeters, alone.distanceMeters, 1e-6);
}

TEST_F(RideEngineRestoreTest, RouteStartMeters)
{
    const auto given = onCourse();
    // The given 42 wins, although the first record alone would lead to 100 - 10 = 90.
    given->restore({recorded(1, 200, 100, 36)}, 1, 1.0, false, true, std::nullopt, std::nullopt, 42.0);
    EXPECT_EQ(given->state().routeStartMeters, 42);

    const auto fromFirst = onCourse();
    fromFirst->restore({recorded(1, 200, 100, 36), recorded(2, 200, 110, 36)}, 2, 1.0, false, true, std::nullopt,
                       std::nullopt, std::nullopt);
    EXPECT_EQ(fromFirst->state().routeStartMeters, 90);

    const auto nearTheLine = onCourse();
    // One second at 36 km/h before 5 m would be -5, which is raised to the start line.
    nearTheLine->restore({recorded(1, 200, 5, 36)}, 1, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(nearTheLine->state().routeStartMeters, 0);
}

TEST_F(RideEngineRestoreTest, BiasSwitchesAndTelemetry)
{
    const auto plain = rig.make(steadyWorkout(600, 0.75));
    // A reading is delivered first so that there is something for restore to clear; the
    // expectations on the latest values would otherwise hold anyway.
    plain->receive(rig.reading(200));
    // A bias of 3.0 is cut to 2.0, the upper limit restore uses when there is no power target
    // base.
    plain->restore({}, 0, 3.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(plain->state().intensityBias, 2.0);
    EXPECT_FALSE(plain->state().latest);
    EXPECT_FALSE(plain->lastSampleAt());
    EXPECT_EQ(plain->secondPower(), RideEngine::SecondPower {});

    const auto held = rig.make(steadyWorkout(21600, 1.0));
    ASSERT_EQ(held->state().powerTargetBaseWatts, 200);
    // With a base of 200 W the lower limit is 50 / 200, so 0.1 is raised to 0.25.
    held->restore({}, 0, 0.1, false, true, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(held->state().intensityBias, 0.25);

    const auto sensorsOnly = rig.make(steadyWorkout(600, 0.75), 200, false);
    // ERG is asked for here, but without a trainer to control it restore switches it off.
    sensorsOnly->restore({}, 0, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(sensorsOnly->state().ergEnabled);

    const auto simulation = rig.make(steadyWorkout(600, 0.75));
    simulation->restore({}, 0, 1.0, false, false, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(simulation->state().ergEnabled);
}

TEST_F(RideEngineRestoreTest, PausedRideShowsPausedAndTheFirstTargetIsAlwaysSent)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->start(false); // erg 150 remembered
    // The record carries a heart rate of 120 so that heartRateSeen is true without a live reading.
    // Being paused, the engine sends no target during restore, which leaves the remembered command
    // empty.
    engine->restore({recorded(30, 150, std::nullopt, std::nullopt, 120)}, 30, 1.0, true, true, std::nullopt, std::nullopt,
                    std::nullopt);
    EXPECT_TRUE(engine->state().isPaused);
    EXPECT_FALSE(engine->state().isAutoPaused);
    EXPECT_FALSE(engine->state().isCoasting);
    EXPECT_TRUE(engine->heartRateSeen());
    EXPECT_FALSE(engine->lastCommanded());

    const auto running = rig.make(steadyWorkout(600, 0.75));
    running->start(false);
    running->restore({recorded(30, 150)}, 30, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(running->state().isCoasting);
    // Clearing the list leaves just what the second start sends. It is the same 150 W as before
    // the restore, and applyTarget skips an unchanged target unless forced, so the remembered one
    // has to be gone.
    rig.trainer.ergTargets.clear();
    running->start(false);
    EXPECT_EQ(rig.trainer.ergTargets, (std::vector<int> {150}));
}

TEST_F(RideEngineRestoreTest, CompleteEngineIsNotRestored)
{
    const auto engine = rig.make(freeRideWorkout(600));
    // restore returns at once for a finished ride, so neither the record nor the 30 seconds
    // arrive.
    engine->finish();
    engine->restore({recorded(30, 150)}, 30, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(engine->records().empty());
    EXPECT_EQ(engine->state().elapsed, 0);
}
