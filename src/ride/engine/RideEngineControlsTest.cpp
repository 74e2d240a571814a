/*
 * Drives a RideEngine through its controls and checks both the published state and the calls that
 * reach a scripted trainer. Each test builds engines through the rig, and engines built with a
 * trainer in one test share the rig's trainer, so its log is often cleared before the step under
 * test. Failure flags on that trainer make single calls throw, which shows where errors are kept
 * as text, passed to the caller or rolled back. Expected watts follow from a 200 W reference, so
 * an intensity of 0.75 means 150 W.
 */
#include "ride/engine/RideEngine.h"

#include "ride/engine/testing/RideEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

// GoogleTest creates a new fixture object for each test, so trainer log, failure flags and clock
// do not carry over between tests.
class RideEngineControlsTest : public ::testing::Test {
protected:
    EngineRig rig;

    // Counts the pause entries in the shared trainer log, across all engines that used it since
    // the last clear.
    long pauses() const { return std::count(rig.trainer.log.begin(), rig.trainer.log.end(), "pause"); }
};

} // namespace

TEST_F(RideEngineControlsTest, AttachTrainerTakesOverWithoutSending)
{
    // Built without a trainer, because attachTrainer returns at once when one is already set.
    const auto engine = rig.make(steadyWorkout(600, 0.75), 200, false);
    ScriptedTrainer late;
    engine->attachTrainer(late);
    EXPECT_EQ(engine->trainer(), &late);
    EXPECT_TRUE(engine->state().controlsTrainer);
    EXPECT_TRUE(engine->state().ergEnabled);
    // The weights are recorded apart from the log, so the empty log below means that no target,
    // pause or resume was sent.
    EXPECT_EQ(late.riders, (std::vector<std::pair<double, double>> {{75, 9}}));
    EXPECT_TRUE(late.log.empty());

    // A second trainer must not replace the first, nor be given the rider's weights.
    ScriptedTrainer another;
    engine->attachTrainer(another);
    EXPECT_EQ(engine->trainer(), &late);
    EXPECT_TRUE(another.riders.empty());
}

TEST_F(RideEngineControlsTest, RestoreErgTargetAfterAReconnection)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->start(false);
    rig.trainer.log.clear();
    engine->restoreErgTarget();
    // The order matters: the trainer is resumed first and only then gets the target, 0.75 × 200 =
    // 150 W.
    EXPECT_EQ(rig.trainer.log, (std::vector<std::string> {"resume", "erg 150"}));

    engine->pause();
    rig.trainer.log.clear();
    engine->restoreErgTarget();
    // While paused, a reconnected trainer is only unloaded again; no target may follow.
    EXPECT_EQ(rig.trainer.log, (std::vector<std::string> {"pause"}));

    rig.trainer.failPause = true;
    // Unlike pause(), which stores the failure as text, this call lets it through to the caller.
    EXPECT_THROW(engine->restoreErgTarget(), TrainerServiceError);
}

TEST_F(RideEngineControlsTest, PauseUnloadsTheTrainerOnce)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->start(false);
    // Feeds a reading first, so that the empty latest value after the pause shows that it was
    // dropped.
    rig.second(*engine, 200);
    engine->pause();
    engine->pause();
    EXPECT_EQ(pauses(), 1);
    EXPECT_TRUE(engine->state().isPaused);
    EXPECT_FALSE(engine->state().isAutoPaused);
    EXPECT_FALSE(engine->state().isCoasting);
    EXPECT_FALSE(engine->state().latest);
    // The last sent target is forgotten, so the next one counts as new after a resume.
    EXPECT_FALSE(engine->lastCommanded());
    EXPECT_FALSE(engine->trainerControlError());
}

TEST_F(RideEngineControlsTest, FailedUnloadIsShownNotThrown)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    // The refusal is set before the pause, so the engine has to end up paused although the trainer
    // said no.
    rig.trainer.failPause = true;
    engine->pause();
    EXPECT_TRUE(engine->paused());
    EXPECT_EQ(engine->trainerControlError(),
              "Ride paused, but trainer unloading was not confirmed: " + ScriptedTrainer::refusal());
    // A repeated pause leaves the text alone.
    rig.trainer.failPause = false;
    // The trainer would accept now, but a ride that is already paused does not call it again, so
    // the warning stays until a resume succeeds.
    engine->pause();
    EXPECT_TRUE(engine->trainerControlError());
    engine->resume();
    EXPECT_FALSE(engine->trainerControlError());
}

TEST_F(RideEngineControlsTest, DropoutPauseEndsByItself)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->pauseForDropout();
    // The flag has to survive the inner pause(), which clears it; pauseForDropout sets it
    // afterwards.
    EXPECT_TRUE(engine->state().isAutoPaused);
    EXPECT_TRUE(engine->autoPaused());
    EXPECT_EQ(pauses(), 1);

    // Already paused by hand: nothing changes.
    const auto manual = rig.make(steadyWorkout(600, 0.75));
    // The manual pause comes first, so pauseForDropout returns early and cannot turn it into one
    // that counts as automatic.
    manual->pause();
    manual->pauseForDropout();
    EXPECT_FALSE(manual->state().isAutoPaused);
}

TEST_F(RideEngineControlsTest, ResumeSendsAForcedTarget)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->resume(); // running: nothing
    EXPECT_TRUE(rig.trainer.log.empty());
    engine->start(false);
    engine->pause();
    // Drops the entries from start and pause, leaving just what the resume sends.
    rig.trainer.log.clear();
    engine->resume();
    EXPECT_EQ(rig.trainer.log, (std::vector<std::string> {"resume", "erg 150"}));
    EXPECT_FALSE(engine->paused());
    EXPECT_FALSE(engine->state().isPaused);
    EXPECT_EQ(engine->telemetryInvalidatedAt(), rig.clock.now());
}

TEST_F(RideEngineControlsTest, FailedResumeStaysPaused)
{
    // The cases are a refused resume, an accepted resume with a refused target, and a refused
    // resume after a dropout pause. The last one checks that the automatic flag is put back.
    const struct {
        bool failResume, failErg, dropout;
    } cases[] = {{true, false, false}, {false, true, false}, {true, false, true}};
    for (const auto& c : cases) {
        // The trainer is shared by all cases, so the flags of the previous one are cleared before
        // the next engine is built and paused.
        rig.trainer.failResume = false;
        rig.trainer.failErg = false;
        const auto engine = rig.make(steadyWorkout(600, 0.75));
        if (c.dropout)
            engine->pauseForDropout();
        else
            engine->pause();
        rig.trainer.failResume = c.failResume;
        rig.trainer.failErg = c.failErg;
        rig.trainer.log.clear();
        engine->resume();
        EXPECT_TRUE(engine->paused());
        EXPECT_TRUE(engine->state().isPaused);
        EXPECT_EQ(engine->autoPaused(), c.dropout);
        EXPECT_EQ(engine->trainerControlError(), "Could not resume trainer control: " + ScriptedTrainer::refusal());
        // After either failure the engine unloads the trainer again, even if the resume itself was
        // refused.
        EXPECT_EQ(rig.trainer.log.back(), "pause");
    }
}

TEST_F(RideEngineControlsTest, IntensityAndShiftsInErg)
{
    const auto engine = rig.make(steadyWorkout(600, 1.0));
    engine->start(false);
    engine->adjustIntensity(50); // beyond the top: 2.0
    // 1.0 + 50 × 0.02 gives 2.0, the upper limit without a base power, and doubles the 200 W
    // target to 400 W.
    EXPECT_EQ(engine->state().intensityBias, 2.0);
    EXPECT_EQ(engine->state().targetWatts, 400);
    rig.trainer.log.clear();
    // In ERG a shift is an intensity step. At the limit the bias does not change, so nothing is
    // sent.
    engine->shift(1);
    EXPECT_EQ(engine->state().intensityBias, 2.0);
    EXPECT_TRUE(rig.trainer.log.empty());
    engine->shift(-1);
    // One step down is 2.0 - 0.02 = 1.98, and 1.98 × 200 W = 396 W. The gear stays at 14
    // throughout.
    EXPECT_DOUBLE_EQ(engine->state().intensityBias, 1.98);
    EXPECT_EQ(rig.trainer.log, (std::vector<std::string> {"erg 396"}));
    EXPECT_EQ(engine->state().gear, 14);

    // A failed forced target keeps the new bias and throws.
    rig.trainer.failErg = true;
    EXPECT_THROW(engine->adjustIntensity(-1), TrainerServiceError);
    EXPECT_DOUBLE_EQ(engine->state().intensityBias, 1.96);
}

TEST_F(RideEngineControlsTest, PowerTargetRide)
{
    // This long ride has a base power, so its limits are in watts; the 600 s ride at the end of
    // the test has none.
    const auto engine = rig.make(steadyWorkout(21600, 1.0)); // 200 W
    engine->adjustIntensity(1);
    // One step is 5 W here: 5 / 200 = 0.025, which moves the target from 200 W to 205 W.
    EXPECT_DOUBLE_EQ(engine->state().intensityBias, 1.025);
    EXPECT_EQ(engine->state().targetWatts, 205);
    engine->setPowerTarget(30);
    // 30 W is raised to the 50 W minimum, 50 / 200 = 0.25. Likewise 1500 W is cut to 1000 W, which
    // gives 5.0.
    EXPECT_EQ(engine->state().intensityBias, 0.25);
    EXPECT_EQ(engine->state().targetWatts, 50);
    engine->setPowerTarget(1500);
    EXPECT_EQ(engine->state().intensityBias, 5.0);
    EXPECT_EQ(engine->state().targetWatts, 1000);
    EXPECT_EQ(rig.trainer.ergTargets.back(), 1000);

    // Only for rides held at a power target.
    const auto plain = rig.make(steadyWorkout(600, 1.0));
    plain->setPowerTarget(300);
    // Without a base power the request is ignored; otherwise 300 W would have given 1.5.
    EXPECT_EQ(plain->state().intensityBias, 1.0);
}

TEST_F(RideEngineControlsTest, ErgSwitch)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->setErgEnabled(false, true);
    EXPECT_FALSE(engine->state().ergEnabled);
    // Switching ERG off with immediate effect sends one simulated grade in place of the power
    // target.
    EXPECT_EQ(rig.trainer.simulationGrades.size(), 1u);

    rig.trainer.failErg = true;
    EXPECT_THROW(engine->setErgEnabled(true, true), TrainerServiceError);
    EXPECT_FALSE(engine->state().ergEnabled); // undone

    // Without immediate effect no target is sent, so the switch holds although the trainer still
    // refuses ERG targets.
    engine->setErgEnabled(true, false);
    EXPECT_TRUE(engine->state().ergEnabled);

    // Nothing without targets or without a trainer.
    const auto free = rig.make(freeRideWorkout(600));
    free->setErgEnabled(false, true);
    // A free ride has no targets, so ERG cannot be switched and keeps its initial value.
    EXPECT_TRUE(free->state().ergEnabled);
    const auto sensorsOnly = rig.make(steadyWorkout(600, 0.75), 200, false);
    // ERG starts off without a trainer, so asking for on is a real change and the missing trainer
    // is what stops it.
    sensorsOnly->setErgEnabled(true, true);
    EXPECT_FALSE(sensorsOnly->state().ergEnabled);
}

TEST_F(RideEngineControlsTest, GearsInSimulation)
{
    const auto engine = rig.make(freeRideWorkout(600));
    engine->setGear(24);
    EXPECT_EQ(engine->state().gear, 24);
    EXPECT_EQ(engine->gears().gear, 24);
    EXPECT_EQ(rig.trainer.simulationGrades.size(), 1u);
    // Gear 24 is the highest. The clamped result equals the current gear, so no second grade is
    // sent.
    engine->shift(1);
    EXPECT_EQ(rig.trainer.simulationGrades.size(), 1u);
    // 24 - 30 = -6 is limited to gear 1, a real change that sends one more grade.
    engine->shift(-30);
    EXPECT_EQ(engine->state().gear, 1);
    EXPECT_EQ(rig.trainer.simulationGrades.size(), 2u);

    const auto fresh = rig.make(freeRideWorkout(600));
    fresh->setGear(99);
    EXPECT_EQ(fresh->state().gear, 24);
    fresh->setGear(-3);
    EXPECT_EQ(fresh->state().gear, 1);

    // No trainer: no gears.
    const auto sensorsOnly = rig.make(freeRideWorkout(600), 200, false);
    sensorsOnly->setGear(20);
    sensorsOnly->shift(2);
    // Without a trainer both calls return early and the starting gear of 14 remains.
    EXPECT_EQ(sensorsOnly->state().gear, 14);
}

TEST_F(RideEngineControlsTest, GearInErgCountsFromTheNextGrade)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->setGear(5);
    EXPECT_EQ(engine->state().gear, 5);
    // The gear is stored and shown, but the ERG target stays in force, so the trainer hears
    // nothing.
    EXPECT_TRUE(rig.trainer.log.empty());
}

TEST_F(RideEngineControlsTest, SkipSegment)
{
    const auto engine = rig.make(workoutOf({WorkoutBlock::steady(300, 0.5), WorkoutBlock::steady(300, 1.0)}));
    engine->start(false);
    // The reading with power matters: a skip reports coasting when the latest power is missing or
    // below 1 W.
    rig.second(*engine, 150, 90);
    engine->skipCurrentSegment();
    EXPECT_EQ(engine->state().elapsed, 300);
    EXPECT_EQ(engine->state().targetWatts, 200);
    EXPECT_EQ(rig.trainer.ergTargets.back(), 200);
    EXPECT_FALSE(engine->state().isCoasting); // the rider still pedals

    // 590 s into the last segment of 600: the skip finishes the ride.
    const auto late = rig.make(workoutOf({WorkoutBlock::steady(300, 0.5), WorkoutBlock::steady(300, 1.0)}));
    late->restore({}, 590, 1.0, false, true, std::nullopt, std::nullopt, std::nullopt);
    late->skipCurrentSegment();
    // The segment ends at 600 s, which is also the total, so no planned time is left and finish()
    // is called.
    EXPECT_EQ(late->state().elapsed, 600);
    EXPECT_TRUE(late->state().isComplete);

    // Open-ended rides cannot be skipped.
    const auto open = rig.make(freeRideWorkout(21600));
    open->skipCurrentSegment();
    EXPECT_EQ(open->state().elapsed, 0);
    EXPECT_FALSE(open->state().isComplete);
}

TEST_F(RideEngineControlsTest, ASkipMovesThePlanButNeitherTheRiddenTimeNorTheRecords)
{
    const auto engine = rig.make(workoutOf({WorkoutBlock::steady(300, 0.5), WorkoutBlock::steady(300, 1.0)}));
    engine->start(false);
    // Rides 120 of the first 300 seconds, so the skip jumps over 180 s of plan.
    for (int i = 0; i < 120; ++i)
        rig.second(*engine, 150);
    ASSERT_EQ(engine->state().ridden, 120);
    engine->skipCurrentSegment();
    EXPECT_EQ(engine->state().elapsed, 300);
    EXPECT_EQ(engine->state().ridden, 120);
    for (int i = 0; i < 10; ++i)
        rig.second(*engine, 150);
    EXPECT_EQ(engine->state().elapsed, 310);
    EXPECT_EQ(engine->state().ridden, 130);
    const auto& records = engine->records();
    ASSERT_EQ(records.size(), 130u);
    // Record times follow the ridden seconds, 1 to 130 without a gap, although the plan already
    // stands at 310 s.
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].elapsed, static_cast<double>(i + 1)) << i;
    EXPECT_EQ(records[119].targetWatts, 100);
    EXPECT_EQ(records[120].targetWatts, 200); // the next step's target from the first second after
}

TEST_F(RideEngineControlsTest, SkipWhilePausedOrWithoutPowerShowsTheRightCoasting)
{
    const auto stopped = rig.make(workoutOf({WorkoutBlock::steady(300, 0.5), WorkoutBlock::steady(300, 1.0)}));
    // No reading has arrived, so there is no power and a running ride shows coasting after the
    // skip.
    stopped->skipCurrentSegment();
    EXPECT_TRUE(stopped->state().isCoasting);

    const auto paused = rig.make(workoutOf({WorkoutBlock::steady(300, 0.5), WorkoutBlock::steady(300, 1.0)}));
    paused->pause();
    // Power is missing here too, but a paused ride must not show coasting; the plan still moves to
    // 300 s.
    paused->skipCurrentSegment();
    EXPECT_EQ(paused->state().elapsed, 300);
    EXPECT_FALSE(paused->state().isCoasting);
}

TEST_F(RideEngineControlsTest, HoldKeepsTheRiddenDistanceFromJumping)
{
    const auto engine = rig.make(freeRideWorkout(600), 200, true, straightRoute(5000, 10));
    // Restores the rider at 520 m with 8 m/s and a route start of 0, so the hold has both a
    // distance to correct and a speed to stop.
    engine->restore({}, 0, 1.0, false, true, 520.0, 8.0, 0.0);
    // Gives the state a latest reading, whose speed hold must also set to zero.
    engine->receive(rig.reading(200));
    engine->hold(500);
    // 0 + (500 - 520) = -20, so the ridden distance is still 500 - (-20) = 520 m.
    EXPECT_EQ(engine->state().routeStartMeters, -20);
    EXPECT_EQ(engine->heldAt(), 500);
    EXPECT_EQ(engine->physics().distanceMeters, 500);
    EXPECT_EQ(engine->physics().speedMPS, 0);
    EXPECT_EQ(engine->trainerPhysics().speedMPS, 0);
    EXPECT_EQ(engine->state().route, engine->route()->position(500, true));
    EXPECT_EQ(engine->state().latest->speedKPH, 0);

    // Also on a complete ride.
    engine->finish();
    engine->hold(450);
    // Another 50 m back moves the start from -20 to -70; hold does not check for completion.
    EXPECT_EQ(engine->state().routeStartMeters, -70);
}

TEST_F(RideEngineControlsTest, PlaceMovesWithoutStopping)
{
    const auto engine = rig.make(freeRideWorkout(600), 200, true, loopRoute(2000, 200));
    // Starts with a speed other than zero, so that the check after place can show it was kept.
    engine->startAlong(100, 6);
    engine->place(-50);
    EXPECT_EQ(engine->state().routeStartMeters, -50.0); // started at 100, moved by -150
    EXPECT_EQ(engine->physics().distanceMeters, 0);
    EXPECT_EQ(engine->physics().speedMPS, 6);
    EXPECT_EQ(engine->state().route, engine->route()->position(-50, true));
    // Only hold records a held distance; place leaves it empty.
    EXPECT_FALSE(engine->heldAt());

    const auto offCourse = rig.make(freeRideWorkout(600));
    // Without a course there is no route position to publish, but the physics still moves.
    offCourse->place(300);
    EXPECT_FALSE(offCourse->state().route);
    EXPECT_EQ(offCourse->physics().distanceMeters, 300);
}

TEST_F(RideEngineControlsTest, StartAlongOnlyBeforeTheFirstRecord)
{
    const auto engine = rig.make(freeRideWorkout(600), 200, true, straightRoute(5000, 10));
    // The negative distance becomes 0, and the route start uses that corrected value rather than
    // -30.
    engine->startAlong(-30, 4);
    EXPECT_EQ(engine->physics().distanceMeters, 0);
    EXPECT_EQ(engine->physics().speedMPS, 4);
    EXPECT_EQ(engine->trainerPhysics(), engine->physics());
    EXPECT_EQ(engine->state().routeStartMeters, 0);
    EXPECT_TRUE(engine->state().hasStarted);

    const auto standing = rig.make(freeRideWorkout(600), 200, true, straightRoute(5000, 10));
    standing->startAlong(250, 0);
    EXPECT_FALSE(standing->state().hasStarted);
    EXPECT_EQ(standing->state().routeStartMeters, 250);
    // One ridden second adds the first record, after which startAlong must leave the whole physics
    // state untouched.
    rig.second(*standing, 200);
    const RidePhysics after = standing->physics();
    standing->startAlong(900, 5);
    EXPECT_EQ(standing->physics(), after);

    const auto offCourse = rig.make(freeRideWorkout(600));
    offCourse->startAlong(100, 5);
    EXPECT_EQ(offCourse->physics().distanceMeters, 0);
}

TEST_F(RideEngineControlsTest, CompleteRideIgnoresControls)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->finish();
    // Clears what building and finishing the ride may have logged, so that any entry below comes
    // from a control.
    rig.trainer.log.clear();
    engine->pause();
    engine->resume();
    engine->adjustIntensity(1);
    engine->setErgEnabled(false, true);
    engine->shift(1);
    engine->setGear(3);
    engine->skipCurrentSegment();
    engine->restoreErgTarget();
    EXPECT_TRUE(rig.trainer.log.empty());
    // pause() returned before setting its flag, so a complete ride never looks paused.
    EXPECT_FALSE(engine->paused());
    EXPECT_EQ(engine->state().gear, 14);
    EXPECT_EQ(engine->state().intensityBias, 1.0);
}
