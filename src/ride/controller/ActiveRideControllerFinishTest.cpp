/*
 * Runs the controller through the end of a ride, the review and the recovery at launch, on the
 * fixture's fakes. A typical test starts a ride, moves it on with pedal(), then either stops it or
 * calls crash() and make() to act out a relaunch over the same stores. Failures come from names
 * put into history->failing, from the account's refuses flag, or from damage done to the stored
 * record or the ride file. The checks compare the places that must agree about a ride: controller,
 * history, session record, file and analytics.
 */
#include "ride/controller/testing/ActiveRideControllerFixture.h"

#include "foundation/DamagedRecord.h"
#include "foundation/StoredDataNotices.h"
#include "ride/recording/RidePersistenceError.h"

#include <fstream>

namespace tarvik::testing {
namespace {

using Status = ActiveRideController::Status;

// The account queue the outbox hands kept rides to.
class FakeAccount final : public RideAccountSync {
public:
    // IDs in the order they were accepted; a ride queued twice would appear twice.
    std::vector<std::string> queued;
    bool refuses = false;
    bool isSignedIn() const override { return true; }
    std::optional<bool> stravaConnected() const override { return true; }
    void enqueue(const std::string& id, const std::optional<std::string>&) override
    {
        // Throws before the ID is noted, so a refused ride never shows up in queued.
        if (refuses)
            throw MessageError("outbox unwritable");
        queued.push_back(id);
    }
    QCoro::Task<> retryPending() override { co_return; }
};

// Adds an upload account to the controller tests. The fixture and the controller's services share
// one account object, so a test can switch refuses or read queued after the controller has been
// built.
class FinishTest : public ControllerTest {
protected:
    ActiveRideController& makeWithAccount()
    {
        auto s = services();
        s.velmoraSync = account;
        return make(std::move(s));
    }

    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
};

// Pedals 25 seconds on a 20-second plan, so the ride ends by itself and exactly 20 records remain.
// Such a ride is kept by finish() without a call to saveRide(), which is why the review list is
// empty and the ID is already queued.
TEST_F(FinishTest, ARideThatRunsToItsEndIsKeptAtOnce)
{
    makeWithAccount();
    auto& c = started(steadyWorkout(20, 0.75));
    const auto id = c.session()->rideID;
    pedal(25);
    EXPECT_EQ(c.status(), Status::complete);
    EXPECT_EQ(c.ending(), RideEnding::completed);
    ASSERT_TRUE(c.completedRide());
    EXPECT_EQ(c.completedRide()->records.size(), 20u);
    EXPECT_FALSE(c.pendingReviewIDs().contains(id));
    EXPECT_EQ(account->queued, std::vector<std::string> {id});
    EXPECT_FALSE(storedSession());
    EXPECT_TRUE(history->inner.recordingRides().empty());
    EXPECT_EQ(history->inner.listSummaries().size(), 1u);
    // The order is part of the check: the end is reported before the autosave sends ride_saved.
    EXPECT_EQ(analytics->names(), (std::vector<std::string> {"ride_started", "ride_ended", "ride_saved"}));
    // The fields are read by position as reportEnd() lists them, 0 for the reason and 3 for the
    // completion. Moving a field there breaks these lines.
    EXPECT_EQ(std::get<std::string>(analytics->events[1].second[0].second), "finished");
    EXPECT_EQ(std::get<std::int64_t>(analytics->events[1].second[3].second), 100);
    EXPECT_NE(std::find(effects->calls.begin(), effects->calls.end(), "ended"), effects->calls.end());
}

// A ride the rider stops is not saved by itself: it is pending in the controller and in the
// history, and nothing is queued until saveRide() is called.
TEST_F(FinishTest, ARideStoppedByTheRiderWaitsForReviewThenSaveKeepsIt)
{
    auto& c = makeWithAccount();
    started();
    const auto id = c.session()->rideID;
    pedal(10);
    c.stop();
    EXPECT_TRUE(c.pendingReviewIDs().contains(id));
    EXPECT_TRUE(history->inner.pendingReviewIDs().contains(id));
    EXPECT_TRUE(account->queued.empty());
    EXPECT_EQ(c.saveRide(id), std::nullopt);
    EXPECT_FALSE(c.pendingReviewIDs().contains(id));
    EXPECT_EQ(account->queued, std::vector<std::string> {id});
    EXPECT_EQ(c.saveRide(id), std::nullopt); // a second keep does nothing
    EXPECT_EQ(account->queued.size(), 1u);
    c.prepareNewRide();
    EXPECT_EQ(c.status(), Status::idle);
}

// Two texts come out of one refusal. saveRide() returns the queue's own error, while
// uploadQueueError() holds the fixed sentence that asks for another try.
TEST_F(FinishTest, ARefusedQueueKeepsTheRidePendingWithATextToRetry)
{
    auto& c = makeWithAccount();
    started();
    const auto id = c.session()->rideID;
    pedal(5);
    c.stop();
    account->refuses = true;
    EXPECT_EQ(c.saveRide(id), "Could not save ride: outbox unwritable");
    EXPECT_EQ(c.uploadQueueError(), "Could not schedule this ride. Try Save again.");
    EXPECT_TRUE(c.pendingReviewIDs().contains(id));
    account->refuses = false;
    // The retry works because the ride never left the pending list, and it clears the queue error
    // before it commits.
    EXPECT_EQ(c.saveRide(id), std::nullopt);
    EXPECT_FALSE(c.uploadQueueError());
}

// Tries the discard twice. During the ride the ID is already pending, so only the check for a ride
// under way keeps the file; after the stop the same call removes the row, the file, the review
// entry and the completed ride.
TEST_F(FinishTest, DiscardDeletesTheRowAndTheFile)
{
    auto& c = started();
    const auto id = c.session()->rideID;
    const auto file = *c.dataURL();
    pedal(5);
    c.discardRide(id); // the ride in progress is never discarded
    EXPECT_TRUE(std::filesystem::exists(file));
    c.stop();
    c.discardRide(id);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(c.pendingReviewIDs().contains(id));
    EXPECT_FALSE(c.completedRide());
    EXPECT_TRUE(history->inner.listSummaries().empty());
    EXPECT_EQ(analytics->names().back(), "ride_discarded");
}

// No pedal() call means no records, so finish() takes its branch for an empty file: complete, but
// with no ride to show and no leftovers.
TEST_F(FinishTest, ARideWithoutRecordsLeavesNothingBehind)
{
    auto& c = started();
    const auto file = *c.dataURL();
    c.stop();
    EXPECT_EQ(c.status(), Status::complete);
    EXPECT_FALSE(c.completedRide());
    EXPECT_TRUE(c.pendingReviewIDs().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(storedSession());
}

// The history refuses at finalizeRecording, after the session was marked as finishing. That mark
// must survive, since it is what lets a later launch finish the ride.
TEST_F(FinishTest, AFailedSaveKeepsEverythingAndARetryFinishesIt)
{
    auto& c = started();
    const auto id = c.session()->rideID;
    pedal(5);
    history->failing.insert("finalizeRecording");
    c.stop();
    EXPECT_EQ(c.status(), Status::complete);
    EXPECT_EQ(c.saveError(),
              "Could not save this ride. It will be recovered when tarvik next opens: finalizeRecording refused");
    EXPECT_EQ(storedSession()->isFinishing, true);
    c.prepareNewRide();
    // With a save error standing, prepareNewRide() leaves the status alone and start() throws, so
    // the unsaved ride cannot be pushed aside.
    EXPECT_EQ(c.status(), Status::complete);
    EXPECT_THROW(c.start(steadyWorkout(60, 0.5), 200, false, std::nullopt, std::nullopt, true), RidePersistenceError);
    history->failing.clear();
    c.retrySave();
    EXPECT_EQ(c.status(), Status::complete);
    EXPECT_FALSE(c.saveError());
    EXPECT_TRUE(c.completedRide());
    EXPECT_FALSE(storedSession());
    const auto names = analytics->names();
    // The retry goes through finish() again, yet the end was already reported for this ride ID.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ride_ended"), 1);
    // Saving the file is not the same as keeping the ride: the rider ended it, so it still waits
    // for review.
    EXPECT_TRUE(c.pendingReviewIDs().contains(id));
}

// crash() and make() stand for a relaunch in the middle of a ride. The new controller must go on
// with the same ride ID, from no earlier than the last elapsed time.
TEST_F(FinishTest, ACrashedRideResumesAtItsLastSecond)
{
    auto& first = started();
    const auto id = first.session()->rideID;
    pedal(12);
    const double elapsed = first.state()->elapsed;
    crash();
    auto& c = make();
    EXPECT_EQ(c.recoverAtLaunch(), std::nullopt);
    EXPECT_EQ(c.status(), Status::active);
    EXPECT_TRUE(c.wasRestored());
    EXPECT_EQ(c.session()->rideID, id);
    EXPECT_GE(c.state()->elapsed, elapsed);
    EXPECT_EQ(history->inner.recordingRides().size(), 1u); // excluded from the recovery
    pedal(5);
    EXPECT_GT(c.state()->elapsed, elapsed);
    // File and engine hold the same number of records, so the resumed ride is appended without a
    // gap or a second copy of the old seconds.
    EXPECT_EQ(RideRecorder::read(*c.dataURL()).records.size(), c.engine()->records().size());
    c.stop();
    // The rider stopped it, but a restored ride reports "recovered" first.
    EXPECT_EQ(std::get<std::string>(analytics->events.back().second[0].second), "recovered");
}

// Marks the session by hand to act out an app that died between the mark and the finalized file.
// The ride is finished at launch and not resumed.
TEST_F(FinishTest, ARideCrashedWhileFinishingIsFinishedAtLaunch)
{
    auto& first = started();
    const auto id = first.session()->rideID;
    pedal(8);
    sessions->markFinishing(id);
    crash();
    auto& c = make();
    EXPECT_EQ(c.recoverAtLaunch(), std::nullopt);
    EXPECT_EQ(c.status(), Status::complete);
    EXPECT_EQ(c.ending(), RideEnding::recovered);
    // Set by the restore before it finishes the ride, so that no second ride_ended is sent.
    EXPECT_EQ(c.reportedEndID(), id);
    EXPECT_TRUE(c.pendingReviewIDs().contains(id));
    EXPECT_FALSE(storedSession());
    EXPECT_EQ(history->inner.listSummaries().size(), 1u);
}

// With the session record gone, only the row in the history tells of the ride. The recovery finds
// it there, finalizes it and sends it to review without a notice.
TEST_F(FinishTest, WithoutASavedRecordLeftOverRecordingsGoToReview)
{
    auto& first = started();
    const auto id = first.session()->rideID;
    pedal(6);
    crash();
    store->inner.remove(RideSessionStore::key);
    auto& c = make();
    EXPECT_EQ(c.recoverAtLaunch(), std::nullopt);
    EXPECT_EQ(c.status(), Status::idle);
    EXPECT_TRUE(c.pendingReviewIDs().contains(id));
    EXPECT_TRUE(history->inner.recordingRides().empty());
    ASSERT_EQ(history->inner.listSummaries().size(), 1u);
}

TEST_F(FinishTest, ARecordThatCannotResumeIsKeptAndSaidSo)
{
    auto& first = started();
    const auto id = first.session()->rideID;
    pedal(6);
    crash();
    auto broken = *storedSession();
    // The plan fails to parse, so the restore gives up with a runtime error while the ride file
    // itself is still good. That is why the data can be called kept.
    broken.workoutXML = "not a workout";
    RideSessionStore(store).save(broken);
    auto& c = make();
    EXPECT_EQ(c.recoverAtLaunch(), "Your previous ride could not be resumed. Its saved data has been kept.");
    EXPECT_EQ(c.status(), Status::idle);
    EXPECT_TRUE(c.runtimeError()->starts_with("Could not resume ride: "));
    // The recording was recovered into the history, so its record is gone.
    EXPECT_TRUE(c.pendingReviewIDs().contains(id));
    EXPECT_FALSE(storedSession());
}

// However the record of the stopped ride is lost (no JSON, JSON of no record, a record that
// cannot resume), the launch tells it one way: the recovery's notice, with the ride waiting for
// review, and no store notice beside it. With no ride behind the record nothing was kept.
TEST_F(FinishTest, ALostRecordIsToldAsARideThatCouldNotBeResumedWhateverItsShape)
{
    const std::string kept = "Your previous ride could not be resumed. Its saved data has been kept.";
    const std::string none = "Your previous ride could not be resumed. No data had been saved.";
    // ridden says whether a recording stands behind the record, and lose damages what is stored
    // under the session key.
    struct Case {
        const char* name;
        bool ridden;
        std::function<void(KeyValueStore&)> lose;
        std::string notice;
    };
    // The text is captured by value because the returned function outlives this call.
    const auto text = [](std::string raw) { return [raw](KeyValueStore& s) { s.write(RideSessionStore::key, raw); }; };
    const std::vector<Case> cases {
        {"no JSON", true, text("{\"rideID\": \"r\", \"work"), kept},
        {"JSON of no record", true, text("{}"), kept},
        {"a record that cannot resume", true, [](KeyValueStore&) {}, kept},
        {"no JSON and no ride", false, text("garbage"), none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the shared notices and the session key, so that nothing from the case before
        // reaches this one.
        StoredDataNotices::shared().take();
        store->inner.remove(RideSessionStore::key);
        std::string id;
        if (c.ridden) {
            auto& first = started();
            id = first.session()->rideID;
            pedal(6);
            crash();
            auto broken = *storedSession();
            // Each ridden case gets a record that cannot resume. The first two overwrite it
            // through lose; the third leaves it, so its lose does nothing.
            broken.workoutXML = "not a workout";
            RideSessionStore(store).save(broken);
        }
        c.lose(store->inner);
        auto& later = make();
        EXPECT_EQ(later.recoverAtLaunch(), c.notice);
        EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {});
        EXPECT_EQ(later.status(), Status::idle);
        if (c.ridden)
            EXPECT_TRUE(later.pendingReviewIDs().contains(id));
        EXPECT_FALSE(storedSession());
        crash();
        // A second relaunch finds neither a record nor an open recording, so it has nothing to
        // tell.
        EXPECT_EQ(make().recoverAtLaunch(), std::nullopt) << "told once";
    }
}

// Without recorder and history the launch can only pass on the stored persistence error behind its
// fixed prefix.
TEST_F(FinishTest, NoStorageGivesTheStorageNotice)
{
    auto s = services();
    s.recorder.reset();
    s.history.reset();
    s.persistenceError = "disk gone";
    auto& c = make(std::move(s));
    EXPECT_EQ(c.recoverAtLaunch(), "Ride storage is unavailable: disk gone");
}

TEST_F(FinishTest, AFailingRecoveryIsSaid)
{
    started();
    pedal(3);
    crash();
    // The record is removed first, so that the restore returns before it asks the history. The
    // refusal then hits the recovery, whose error callback sets the notice.
    store->inner.remove(RideSessionStore::key);
    history->failing.insert("recordingRides");
    auto& c = make();
    EXPECT_EQ(c.recoverAtLaunch(), "A previously interrupted ride could not be recovered.");
}

// A ride file that cannot be recovered is told at one launch, not at every launch after it.
TEST_F(FinishTest, AnUnrecoverableRideIsToldOnce)
{
    auto& first = started();
    const auto id = first.session()->rideID;
    pedal(6);
    crash();
    // Read before the relaunch, which clears the session record that holds the path.
    const std::filesystem::path data = storedSession()->dataPath;
    std::ofstream(data, std::ios::binary | std::ios::trunc) << std::string(1024, 'x');
    {
        auto& c = make();
        EXPECT_EQ(c.recoverAtLaunch(), "A previously interrupted ride could not be recovered.");
        EXPECT_FALSE(storedSession());
        EXPECT_TRUE(history->inner.recordingRides().empty());
        // The unreadable file is not deleted but found again under its name with ".damaged" added.
        auto aside = data;
        aside += ".damaged";
        EXPECT_TRUE(std::filesystem::exists(aside));
    }
    crash();
    EXPECT_EQ(make().recoverAtLaunch(), std::nullopt);
}

// A file cut inside its header holds no second of the ride and is deleted by the recovery: the
// notice must not say that its data was kept.
TEST_F(FinishTest, ATornHeaderIsNotSaidToBeKept)
{
    started();
    pedal(3);
    crash();
    const std::filesystem::path data = storedSession()->dataPath;
    std::filesystem::resize_file(data, 10);
    auto& c = make();
    // The failed restore first yields the "kept" notice. It is replaced because the history has no
    // summary for the recovered ID.
    EXPECT_EQ(c.recoverAtLaunch(), "Your previous ride could not be resumed. No data had been saved.");
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_FALSE(storedSession());
}

// Writes the earlier session record back after the stop, as if the app had died once the ride was
// in the history but before the record was cleared. The ride is still pending, so the restore
// shows it instead of setting the record aside.
TEST_F(FinishTest, AStoredRideAlreadyInTheHistoryIsShown)
{
    auto& first = started();
    const auto id = first.session()->rideID;
    pedal(5);
    const auto saved = *storedSession();
    first.stop();
    crash();
    RideSessionStore(store).save(saved);
    auto& c = make();
    EXPECT_TRUE(c.restoreIfNeeded());
    EXPECT_EQ(c.status(), Status::complete);
    EXPECT_EQ(c.completedRide()->summary.id, id);
    EXPECT_FALSE(storedSession());
}

// The ride comes back active, but its engine is held until the trainer connects. Pedalling before
// that must not move the elapsed time.
TEST_F(FinishTest, ARestoredRideWaitsForItsTrainerAndStartsWhenItConnects)
{
    started();
    pedal(6);
    crash();
    trainer->drop();
    auto& c = make();
    c.recoverAtLaunch();
    scheduler.runDue();
    EXPECT_EQ(c.status(), Status::active);
    EXPECT_TRUE(c.trainerDropped());
    EXPECT_FALSE(c.engineStarted());
    const double elapsed = c.state()->elapsed;
    pedal(3);
    EXPECT_EQ(c.state()->elapsed, elapsed);
    connectTrainer();
    EXPECT_TRUE(c.engineStarted());
    EXPECT_FALSE(c.trainerDropped());
    pedal(4);
    EXPECT_GT(c.state()->elapsed, elapsed);
}

TEST_F(FinishTest, ARestoredRideOnACourseWaitsForTheWorld)
{
    auto route = straightRoute(5000, 10);
    // The session stores only the route's ID, and the restore loads the course by it.
    route.id = "course";
    connectTrainer();
    auto& first = make();
    first.start(steadyWorkout(600, 0.75), 200, false, route, std::nullopt, true);
    scheduler.runDue();
    pedal(6);
    crash();
    auto& c = make();
    // Must be set before the launch recovery, because the restore reads it when it opens the ride.
    c.setHoldsRestoredRideForWorld(true);
    c.recoverAtLaunch();
    EXPECT_EQ(c.status(), Status::active);
    EXPECT_TRUE(c.awaitingWorld());
    EXPECT_FALSE(c.engineStarted());
    // The published state has to match the engine even while the ride waits for the world.
    EXPECT_EQ(c.state(), c.engine()->state());
    c.setAwaitingWorld(false);
    c.startEngine();
    EXPECT_TRUE(c.engineStarted());
}

} // namespace
} // namespace tarvik::testing
