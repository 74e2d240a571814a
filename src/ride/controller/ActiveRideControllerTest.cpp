/*
 * Runs an ActiveRideController through rides by hand-stepping the scheduler's clock, and checks
 * what it leaves in its engine, the history row, the ride file and the recovery record. The
 * fixture's make() builds a controller from services that a test may alter first, started() begins
 * a ride on it, and pedal() feeds it readings second by second. A start writes the row, the file
 * and the record, ticks keep file and record current, and a stop or the last skip completes the
 * ride. The history, store and trainer can be told to refuse calls, so failures must be switched
 * on at the right moment: before start() to make the start fail, after it to hit a running ride.
 */
#include "ride/controller/testing/ActiveRideControllerFixture.h"

#include "ride/recording/RidePersistenceError.h"
#include "training/QuickRide.h"
#include "training/ZWOCodec.h"
#include "ride/recording/RideFileIO.h"
#include "ride/controller/testing/ActiveRideControllerInternals.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace tarvik::testing {
namespace {

using Status = ActiveRideController::Status;

TEST_F(ControllerTest, ANewControllerIsIdleAndLoadsPendingReviews)
{
    RecordingRide row;
    row.id = "old";
    history->inner.startRecording(row);
    // The pending mark has to be in the history before make(), because the new controller is
    // expected to know it without any further call.
    history->inner.setPendingReview("old", true);
    auto& c = make();
    EXPECT_EQ(c.status(), Status::idle);
    EXPECT_EQ(c.engine(), nullptr);
    EXPECT_FALSE(c.session());
    EXPECT_FALSE(c.workout());
    EXPECT_FALSE(c.isSimulation());
    EXPECT_TRUE(c.canSkip());
    // Completed is the value before any ride; only a rider's stop is expected to replace it, as
    // the stop test below checks.
    EXPECT_EQ(c.ending(), RideEnding::completed);
    EXPECT_TRUE(c.deviceReport().devices.empty());
    EXPECT_FALSE(c.plan());
    EXPECT_FALSE(c.showsSimulation());
    EXPECT_EQ(c.pendingReviewIDs(), std::set<std::string> {"old"});
    EXPECT_EQ(effects->calls, std::vector<std::string> {"started"});
}

TEST_F(ControllerTest, AnUnreadablePendingReviewListIsShownAndLeavesTheSetEmpty)
{
    // Naming a call in the failing set makes the history refuse it, and the refusal's text becomes
    // the tail of the shown error. The controller is still built and usable.
    history->failing.insert("pendingReviewIDs");
    auto& c = make();
    EXPECT_TRUE(c.pendingReviewIDs().empty());
    EXPECT_EQ(c.runtimeError(), "Could not read pending ride reviews: pendingReviewIDs refused");
}

TEST_F(ControllerTest, EveryStatusWriteRunsTheRidingHookButNotifiesOnlyOnChange)
{
    auto& c = make();
    QSignalSpy spy(&c, &ActiveRideController::statusChanged);
    c.setStatus(Status::idle);
    c.setStatus(Status::active);
    c.setStatus(Status::active);
    EXPECT_EQ(spy.count(), 1);
    // Three writes after the construction give three hook entries: idle gives "not riding", the
    // two active writes give "riding" twice. Only the step from idle to active is a change, hence
    // the single signal.
    EXPECT_EQ(effects->calls, (std::vector<std::string> {"started", "not riding", "riding", "riding"}));
}

TEST_F(ControllerTest, AStartOpensTheRowTheFileAndTheRecordAndRunsTheRide)
{
    connectTrainer();
    auto& c = make();
    QSignalSpy stateSpy(&c, &ActiveRideController::stateChanged);
    c.start(steadyWorkout(600, 0.75), 200, false, std::nullopt, std::string("w1"), true);
    EXPECT_EQ(c.status(), Status::active);
    ASSERT_TRUE(c.engine());
    EXPECT_TRUE(c.engineStarted());
    EXPECT_TRUE(c.plan());
    const auto id = c.session()->rideID;
    // The id carries the start time in whole milliseconds: a clock at 1.5 s would give
    // "ride-1500-". This can be computed after the start because the scheduler's clock moves only
    // when a test advances it. A suffix of 36 characters follows.
    const std::string prefix = "ride-" + std::to_string(std::llround(scheduler.now().unixSeconds() * 1000)) + "-";
    EXPECT_TRUE(id.starts_with(prefix)) << id;
    EXPECT_EQ(id.size(), prefix.size() + 36);
    ASSERT_EQ(history->inner.recordingRides().size(), 1u);
    const auto row = history->inner.recordingRides().front();
    EXPECT_EQ(row.name, "Steady");
    EXPECT_EQ(row.workoutID, "w1");
    EXPECT_EQ(row.dataPath, (folder / ("ride_" + id + ".dat")).string());
    EXPECT_TRUE(std::filesystem::exists(row.dataPath));
    // The row keeps the version its file has, and the file the facts and devices of the row.
    const auto file = RideRecorder::read(row.dataPath);
    EXPECT_EQ(row.dataVersion, file.version);
    EXPECT_EQ(file.version, RideRecorder::currentVersion);
    ASSERT_TRUE(file.facts);
    EXPECT_EQ(file.facts->workoutID, "w1");
    EXPECT_EQ(file.facts->devices, row.devices);
    // A ride counts as waiting for review from its start, not from its end, so one cut short is
    // not forgotten.
    EXPECT_TRUE(c.pendingReviewIDs().contains(id));
    const auto stored = storedSession();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->rideID, id);
    EXPECT_EQ(stored->riderWeightKG, 75);
    EXPECT_EQ(stored->trainerID, "kickr");
    // The field stays empty for a ride that controls the trainer and is false only for one that
    // does not, so a reader must take a missing value as control.
    EXPECT_EQ(stored->controlsTrainer, std::nullopt);
    EXPECT_EQ(stored->isSimulation, false);
    // The record holds the workout as XML text, so it is parsed back instead of being compared as
    // a string.
    EXPECT_EQ(ZWOCodec::parse(stored->workoutXML).name, "Steady");
    EXPECT_EQ(c.activeTrainerID(), "kickr");
    EXPECT_GE(stateSpy.count(), 1);
    EXPECT_EQ(analytics->names(), std::vector<std::string> {"ride_started"});
    // The workout's 600 s are reported as 10 whole minutes. The value sits second in the event's
    // list, and std::get throws if its type is no longer a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(analytics->events[0].second[1].second), 10);
    // The list is searched, not compared whole, since the status writes add their own entries
    // around this one.
    EXPECT_NE(std::find(effects->calls.begin(), effects->calls.end(), "began"), effects->calls.end());
}

// The support log's ride start says how long the ride was planned; a free ride, a group ride (a
// free ride under the event's name) and a ride held at one power were planned without an end.
TEST_F(ControllerTest, TheStartsPlannedLengthIsTheWorkoutsOrNoneForARideWithoutAnEnd)
{
    Workout group = QuickRide::freeRide().workout;
    group.name = "Harbour Loop Social";
    // The first workout has an end, so its note is 2700 / 60 = 45 minutes; the other three must
    // give "none" whatever their name or power.
    const std::pair<Workout, std::string> cases[] = {
        {steadyWorkout(2700, 0.6), "45min"},
        {QuickRide::freeRide().workout, "none"},
        {group, "none"},
        {QuickRide::powerTarget(180, 200).workout, "none"},
    };
    for (const auto& [workout, planned] : cases) {
        SCOPED_TRACE(workout.name);
        auto& c = make();
        c.start(workout, 200, false, std::nullopt, std::nullopt, true);
        ASSERT_TRUE(c.state());
        EXPECT_EQ(ActiveRideController::plannedNote(*c.state()), planned);
        // The clock moves on a minute, so the next ride's id begins with another time.
        scheduler.advance(60);
    }
}

TEST_F(ControllerTest, AStartWhileRidingChangesNothing)
{
    auto& c = started();
    const auto id = c.session()->rideID;
    // The second start is ignored without an exception; a different id or a second row would mean
    // it had replaced the running ride.
    c.start(steadyWorkout(60, 0.5), 200, false, std::nullopt, std::nullopt, true);
    EXPECT_EQ(c.session()->rideID, id);
    EXPECT_EQ(history->inner.recordingRides().size(), 1u);
}

TEST_F(ControllerTest, RefusedStartsWriteNothing)
{
    struct Case {
        const char* name;
        bool storage;
        std::optional<std::string> persistenceError;
        std::string message;
    };
    for (const auto& test : std::vector<Case> {{"no storage", false, std::nullopt, "Ride storage is unavailable"},
                                               {"storage text", false, std::string("disk gone"), "disk gone"}}) {
        auto s = services();
        if (!test.storage) {
            s.recorder.reset();
            s.history.reset();
        }
        // The second case keeps its recorder and history and sets only this text, so a reported
        // storage error alone is enough to refuse a start, and its text reaches the caller
        // unchanged.
        s.persistenceError = test.persistenceError;
        auto& c = make(std::move(s));
        try {
            c.start(steadyWorkout(60, 0.5), 200, false, std::nullopt, std::nullopt, true);
            ADD_FAILURE() << test.name;
        } catch (const RidePersistenceError& error) {
            // The error is compared as a whole, so both its kind and its message must match. Any
            // other exception type escapes this handler and fails the test.
            EXPECT_EQ(error, RidePersistenceError::file(test.message)) << test.name;
        }
        EXPECT_EQ(c.status(), Status::idle);
        EXPECT_FALSE(storedSession());
    }
}

TEST_F(ControllerTest, TheRiderWeightIsLimitedAndStoredAsUsed)
{
    // Weights are held between 35 and 250 kg: 20 becomes 35, 300 becomes 250 and 68.5 passes
    // unchanged. NaN becomes 75, and needs its own treatment because every ordered comparison with
    // it is false, so it can slip through a plain range check.
    for (const auto& [given, used] : std::vector<std::pair<double, double>> {
             {std::numeric_limits<double>::quiet_NaN(), 75}, {20, 35}, {300, 250}, {68.5, 68.5}}) {
        auto s = services();
        // The init capture copies the weight into the provider, so it does not depend on the
        // loop's variable.
        s.riderWeightProvider = [given = given] { return given; };
        auto& c = make(std::move(s));
        c.start(steadyWorkout(60, 0.5), 200, false, std::nullopt, std::nullopt, true);
        EXPECT_EQ(storedSession()->riderWeightKG, used) << given;
        c.stop();
        controller.reset();
    }
}

TEST_F(ControllerTest, AFailedStartUndoesWhatItWrote)
{
    connectTrainer();
    auto& c = make();
    // The store keeps the recovery record, so the start fails on saving it. Unlike a failed save
    // during a ride, this one is thrown to the caller.
    store->writesFail = true;
    EXPECT_THROW(c.start(steadyWorkout(60, 0.5), 200, false, std::nullopt, std::nullopt, true), MessageError);
    EXPECT_EQ(c.status(), Status::idle);
    EXPECT_TRUE(c.pendingReviewIDs().empty());
    EXPECT_TRUE(history->inner.recordingRides().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Undoing covers the trainer too: its last logged call must be the end, or it would stay in a
    // ride that never began.
    EXPECT_EQ(trainer->log.back(), "end");
}

TEST_F(ControllerTest, AHistoryThatRefusesTheRowLeavesNoFileAndNoReview)
{
    // Here the failure comes at the history row and not at the record, yet the same things must be
    // gone: the review mark, the file and the trainer's part in the ride.
    history->failing.insert("startRecording");
    auto& c = make();
    EXPECT_THROW(c.start(steadyWorkout(60, 0.5), 200, false, std::nullopt, std::nullopt, true), MessageError);
    EXPECT_TRUE(c.pendingReviewIDs().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(trainer->log.back(), "end");
    EXPECT_EQ(c.status(), Status::idle);
}

TEST_F(ControllerTest, TheWarmUpHandOverPlacesTheNextRideOnce)
{
    auto& c = make();
    int calls = 0;
    c.setNextRideStart([&calls] {
        ++calls;
        // The first value is the distance along the route in metres, which the engine reports as
        // 120 right after the start.
        return ActiveRideController::StartAlong {120, 5};
    });
    c.start(steadyWorkout(600, 0.5), 200, false, straightRoute(5000, 10), std::nullopt, true);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(c.engine()->routeDistanceMeters().value_or(0), 120);
    c.stop();
    c.prepareNewRide();
    c.start(steadyWorkout(600, 0.5), 200, false, straightRoute(5000, 10), std::nullopt, true);
    // The count stays at 1 because the first start uses the hand-over up; a later ride on the same
    // route must not be placed at the old spot.
    EXPECT_EQ(calls, 1);
}

TEST_F(ControllerTest, APowerMeterRideDrivesNoTrainerAndSaysSoInTheRecord)
{
    auto& c = make();
    c.start(steadyWorkout(60, 0.5), 200, false, std::nullopt, std::nullopt, false);
    EXPECT_EQ(c.engine()->trainer(), nullptr);
    EXPECT_EQ(storedSession()->controlsTrainer, false);
    // No trainer is connected in this test, so readiness must not depend on one when the ride does
    // not control it.
    EXPECT_TRUE(c.trainerReady());
}

TEST_F(ControllerTest, TheClockTicksOncePerSecondAndKeepsTheRecordCurrent)
{
    auto& c = started();
    // The first second is counted from the start, so ten readings make nine seconds.
    pedal(10);
    EXPECT_EQ(c.engine()->records().size(), 9u);
    // The file is read while the ride still runs, so the seconds must already be written and not
    // held back until the end.
    EXPECT_EQ(RideRecorder::read(*c.dataURL()).records.size(), 9u);
    EXPECT_DOUBLE_EQ(storedSession()->lastElapsed, c.state()->elapsed);
    EXPECT_DOUBLE_EQ(c.state()->elapsed, 9);
}

TEST_F(ControllerTest, TheGapRulesTickResetOrWait)
{
    auto& c = started();
    // This reference is the moment up to which ride time has been counted; a reading is judged by
    // its gap from it. At 0.99 s the gap is too short, so nothing is counted and the reference
    // stays.
    const Date t = *c.lastRideClockAt();
    // Each step is measured from the reference the one before left.
    c.driveRideClock(t.addingSeconds(0.99));
    EXPECT_EQ(*c.lastRideClockAt(), t);
    c.driveRideClock(t.addingSeconds(1.0));
    EXPECT_EQ(*c.lastRideClockAt(), t.addingSeconds(1.0));
    c.driveRideClock(t.addingSeconds(2.6));
    // The gap is 2.6 - 1.0 = 1.6 s. The reference lands at 2.1, half a second before the reading,
    // and not at 2.0, one second after the old reference.
    EXPECT_EQ(*c.lastRideClockAt(), t.addingSeconds(2.1));
    c.driveRideClock(t.addingSeconds(4.1));
    EXPECT_EQ(*c.lastRideClockAt(), t.addingSeconds(4.1)); // a 2 s gap resets
    c.driveRideClock(t.addingSeconds(3.0));
    EXPECT_EQ(*c.lastRideClockAt(), t.addingSeconds(3.0)); // time went back
    EXPECT_EQ(c.state()->elapsed, c.engine()->state().elapsed);
}

TEST_F(ControllerTest, PauseAndResumeReachTheEngineAndTheRecord)
{
    auto& c = started();
    pedal(3);
    c.pause();
    EXPECT_TRUE(c.state()->isPaused);
    EXPECT_TRUE(storedSession()->isPaused);
    pedal(3);
    // Three readings made 2 s before the pause, and the three made during it add nothing.
    EXPECT_EQ(c.state()->elapsed, 2);
    // The short step puts the resume off the whole second, so the next check can tell a reference
    // set to the resume moment from one left at an earlier tick. Without that reset the paused
    // time would count as a gap.
    scheduler.advance(0.3);
    c.resume();
    EXPECT_EQ(*c.lastRideClockAt(), scheduler.now());
    EXPECT_FALSE(c.state()->isPaused);
    EXPECT_FALSE(storedSession()->isPaused);
    pedal(3);
    // At least two of the three readings must count, 2 + 2 = 4.
    EXPECT_GE(c.state()->elapsed, 4);
}

TEST_F(ControllerTest, ShiftInputsMoveGearToggleErgAndPause)
{
    auto& c = started(steadyWorkout(600, 0.75));
    // ERG is switched off first, so the gear is checked outside ERG mode and the toggle below has
    // to turn it on again.
    c.setErgEnabled(false);
    EXPECT_FALSE(c.state()->ergEnabled);
    EXPECT_EQ(storedSession()->ergEnabled, false);
    const int gear = c.state()->gear;
    c.shift(ShiftInput::up());
    EXPECT_EQ(c.state()->gear, gear + 1);
    c.shift(ShiftInput::set(5));
    EXPECT_EQ(c.state()->gear, 5);
    c.shift(ShiftInput::toggleErg());
    EXPECT_TRUE(c.state()->ergEnabled);
    // One input serves both ways: it pauses a running ride and resumes a paused one.
    c.shift(ShiftInput::pause());
    EXPECT_TRUE(c.state()->isPaused);
    c.shift(ShiftInput::pause());
    EXPECT_FALSE(c.state()->isPaused);
}

TEST_F(ControllerTest, ShiftInputsFromTheTrainerReachTheRide)
{
    auto& c = started(freeRideWorkout(600));
    c.setErgEnabled(false);
    const int gear = c.state()->gear;
    trainer->shiftPublisher.send(ShiftInput::down());
    // The gear is read only after the scheduler has run the work that is due, which includes the
    // input sent above.
    scheduler.runDue();
    EXPECT_EQ(c.state()->gear, gear - 1);
}

TEST_F(ControllerTest, APowerTargetSwitchesErgOn)
{
    auto& c = started(steadyWorkout(600, 0.75));
    c.setErgEnabled(false);
    // Setting a target outside ERG mode turns ERG on, as the ride could not hold the power
    // otherwise.
    c.setPowerTarget(230);
    EXPECT_TRUE(c.state()->ergEnabled);
}

TEST_F(ControllerTest, ASkipByControllerNeverSkipsTheLastSegment)
{
    auto& c = started(workoutOf({WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.8)}));
    pedal(2);
    c.shift(ShiftInput::skip());
    // The first skip goes from about 1 s to the second step, which starts at 60 s. The second
    // input finds the last step and is dropped, so a stray button press cannot end the ride.
    EXPECT_EQ(c.skips(), 1);
    EXPECT_GE(c.state()->elapsed, 60);
    c.shift(ShiftInput::skip());
    EXPECT_EQ(c.skips(), 1);
    c.canSkip = [] { return false; };
    EXPECT_EQ(c.status(), Status::active);
}

TEST_F(ControllerTest, SkippingTheLastSegmentFinishesTheRide)
{
    auto& c = started(workoutOf({WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.8)}));
    pedal(2);
    c.skipCurrentSegment();
    // A direct call has no such guard: the second skip passes the end of the last step and
    // completes the ride.
    c.skipCurrentSegment();
    EXPECT_EQ(c.skips(), 2);
    EXPECT_EQ(c.status(), Status::complete);
}

// Tools and tests give the controller no side effects; it then does nothing on the ride's moments
// and the ride still runs to its end.
TEST_F(ControllerTest, WithoutSideEffectsARideStillRunsToItsEnd)
{
    auto s = services();
    // The pointer must be cleared before make(), because started() goes on with the controller
    // built here.
    s.sideEffects = nullptr;
    make(std::move(s));
    auto& c = started(workoutOf({WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.8)}));
    ASSERT_EQ(c.status(), Status::active);
    pedal(2);
    c.pause();
    c.resume();
    c.skipCurrentSegment();
    c.skipCurrentSegment();
    EXPECT_EQ(c.status(), Status::complete);
    EXPECT_TRUE(effects->calls.empty()) << "the fixture's recording side effects were never given";
}

TEST_F(ControllerTest, StopMarksTheRiderEndingOnlyBeforeTheEngineCompleted)
{
    auto& c = started();
    pedal(5);
    c.stop();
    // The engine has not reached the end of its workout, so the stop replaces the default ending.
    EXPECT_EQ(c.ending(), RideEnding::endedByRider);
    EXPECT_EQ(c.status(), Status::complete);
    EXPECT_FALSE(ActiveRideControllerInternals::timerRunning(c));
    EXPECT_TRUE(c.completedRide());
    EXPECT_TRUE(c.pendingReviewIDs().contains(c.session()->rideID));
}

TEST_F(ControllerTest, ControlsWithoutARideDoNothing)
{
    // None of these calls may throw or publish while there is no engine or session behind them.
    auto& c = make();
    c.pause();
    c.resume();
    c.stop();
    c.shift(ShiftInput::up());
    c.setPowerTarget(100);
    c.skipCurrentSegment();
    c.flushAtRiskMoment();
    c.markForeground();
    EXPECT_EQ(c.status(), Status::idle);
    EXPECT_EQ(effects->publications, 0);
}

TEST_F(ControllerTest, TheAtRiskFlushWritesTheRecord)
{
    auto& c = started();
    pedal(2);
    c.pause();
    // The copy written by the pause is removed through the inner store, so what is read back at
    // the end was written after it.
    store->inner.remove(RideSessionStore::key);
    RideSessionStore(store).save(*c.session());
    c.flushAtRiskMoment();
    EXPECT_TRUE(storedSession()->isPaused);
    EXPECT_FALSE(c.runtimeError());
}

TEST_F(ControllerTest, AFailedRecordWriteIsShownAndTheRideGoesOn)
{
    auto& c = started();
    pedal(2);
    // The refusal is switched on only once the ride runs, since the start itself would throw on
    // it. The next counted second then tries to save the record and fails.
    store->writesFail = true;
    pedal(1);
    EXPECT_EQ(c.runtimeError(), "Could not save ride recovery state: store full");
    EXPECT_EQ(c.status(), Status::active);
}

// The ride file's writes, made to fail on demand.
class FailingFileIO final : public RideFileIO {
public:
    std::shared_ptr<RideFileIO> posix = RideFileIO::posix();
    bool writesFail = false;
    int createNew(const std::filesystem::path& file) override { return posix->createNew(file); }
    int openForWriting(const std::filesystem::path& file) override { return posix->openForWriting(file); }
    void write(int handle, std::span<const std::uint8_t> bytes) override
    {
        // The check comes before the call is passed on, so a refused write leaves no part of its
        // bytes in the file. The flag starts out false so that a ride can create its file first.
        if (writesFail)
            throw MessageError("disk full");
        posix->write(handle, bytes);
    }
    void sync(int handle) override { posix->sync(handle); }
    std::int64_t offset(int handle) override { return posix->offset(handle); }
    std::int64_t seekToEnd(int handle) override { return posix->seekToEnd(handle); }
    void seek(int handle, std::int64_t offset) override { posix->seek(handle, offset); }
    void truncate(int handle, std::int64_t length) override { posix->truncate(handle, length); }
    void close(int handle) override { posix->close(handle); }
    void syncFolder(const std::filesystem::path& folder) override { posix->syncFolder(folder); }
};

TEST_F(ControllerTest, AFailedTickPausesTheRideForTheFileOrRetriesTheTrainer)
{
    for (const bool fileFails : {true, false}) {
        auto io = std::make_shared<FailingFileIO>();
        // The recorder has to be replaced before make(), so that the new controller writes through
        // the file access this round controls.
        recorder = std::make_shared<RideRecorder>(folder, io);
        controller.reset();
        // These settings undo what the round before changed; with them left as they were, the next
        // ride would start on a failing trainer.
        trainer->failErg = false;
        trainer->connectsAtOnce = true;
        make();
        // The target changes after three seconds, so the trainer is sent a new one then.
        auto& c = started(workoutOf({WorkoutBlock::steady(3, 0.5), WorkoutBlock::steady(600, 0.8)}));
        pedal(2);
        io->writesFail = fileFails;
        trainer->failErg = !fileFails;
        trainer->connectsAtOnce = false;
        // The two failures show at different times: the file's at the next write, the trainer's
        // only when the step change sends a new target. The loop stops at the first error, or
        // after five seconds without one.
        for (int second = 0; second < 5 && !c.runtimeError(); ++second)
            pedal(1);
        ASSERT_TRUE(c.runtimeError()) << fileFails;
        EXPECT_TRUE(c.runtimeError()->starts_with("Ride paused: ")) << *c.runtimeError();
        // Both failures pause the ride and keep it active, but only the trainer's counts as a drop
        // and schedules a reconnect; connecting again would not help a file that cannot be
        // written.
        EXPECT_EQ(c.trainerDropped(), !fileFails);
        EXPECT_EQ(ActiveRideControllerInternals::reconnectScheduled(c), !fileFails);
        EXPECT_EQ(c.state()->isPaused, true);
        EXPECT_EQ(c.status(), Status::active);
        c.stop();
    }
}

TEST_F(ControllerTest, AFailingOneSecondHookNeitherPausesTheRideNorStopsItsClock)
{
    auto& c = started();
    int calls = 0;
    c.onRideSecond = [&calls] {
        ++calls;
        throw MessageError("world gone");
    };
    pedal(4);
    // The first of the four readings only starts the count, so the hook runs three times. Its
    // exception ends there and is not even shown as a runtime error.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(c.trainerDropped());
    EXPECT_FALSE(ActiveRideControllerInternals::reconnectScheduled(c));
    EXPECT_FALSE(c.runtimeError());
    EXPECT_FALSE(c.state()->isPaused);
    scheduler.advance(1.0); // the clock alone ticks the next second
    EXPECT_EQ(c.state()->elapsed, 4);
    EXPECT_EQ(calls, 4);
}

TEST_F(ControllerTest, TheShownFTPIsTheRidesWhileItRuns)
{
    auto& c = make();
    EXPECT_EQ(c.screenFTP(steadyWorkout(60, 0.5), 240), 240);
    started();
    // Once the ride runs, its own 200 W wins over the 240 W passed in, even when asked with
    // another workout.
    EXPECT_EQ(c.screenFTP(freeRideWorkout(60), 240), 200);
}

TEST_F(ControllerTest, LogLineNamesEveryDevice)
{
    RideDevice kickr {"k", DeviceType::trainer, "wahoo", "ftms", "ble", true, std::nullopt, std::nullopt, std::nullopt};
    RideDevice strap {"h", DeviceType::heartRate, "polar", "hrs", "ant", false, std::nullopt, std::nullopt, std::nullopt};
    // The ids "k" and "h" are left out of the line, and "connected" is added only for a device
    // whose flag is set. Entries are joined by a comma, so an empty list gives an empty line.
    EXPECT_EQ(ActiveRideController::logLine({kickr, strap}), "trainer wahoo ftms ble connected, heartRate polar hrs ant");
    EXPECT_EQ(ActiveRideController::logLine({}), "");
}

} // namespace
} // namespace tarvik::testing
