/*
 * Runs VelmoraRideSync against the backend in this process on a virtual clock, then compares its
 * outbox with the requests and activities the backend saw. A test signs in, puts rides into a
 * history, and lets retryPending, upload or sendToStrava work through them. The stores outlive the
 * model, so a second VelmoraRideSync made over the same stores plays a restart of the app. Faults
 * are planted before the pass that should meet them, and retry delays are passed with
 * scheduler->advance.
 */
#include "account/sync/testing/VelmoraRideSyncFixture.h"

#include "foundation/KeyValueStoreJson.h"
#include "ride/recording/SQLiteRideHistory.h"

#include <fstream>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using Phase = VelmoraUploadPhase;

class VelmoraRideSyncUpload : public testing_support::VelmoraRideSyncTest {
protected:
    int activityCount(const VelmoraSession& session) { return activities().count(session.userID); }
    // Returns the first activity the session's user owns and does not check that it is the only
    // one; tests that care also assert activityCount. With no match it returns a null Json, so the
    // caller's expectations fail on values.
    const Json& onlyActivity(const VelmoraSession& session)
    {
        for (auto& [id, item] : backend->state()["activities"]["items"].items()) {
            if (item["owner"] == session.userID)
                return item;
        }
        // Static because the function returns a reference, which must stay valid after the call.
        static const Json none;
        return none;
    }
};

TEST_F(VelmoraRideSyncUpload, AFinishedRideGoesThroughTheOutboxToTheBackend)
{
    auto sync = make();
    const auto session = signIn(*sync);
    addRide("r1");
    sync->enqueue("r1", std::string("Alpe d'Huez"));
    // Checked before the pass, because a successful upload moves the ride out of pending and into
    // uploaded, where only the activity id is left to compare.
    EXPECT_EQ(sync->outbox().pending.at("r1").course, std::optional<std::string>("Alpe d'Huez"));
    EXPECT_EQ(sync->outbox().account, session.userID);
    run(sync->retryPending());
    EXPECT_FALSE(sync->isRetrying());
    // ASSERT rather than EXPECT: at("r1") below would throw if the ride had not been uploaded. The
    // streamed lastError tells why a pass failed.
    ASSERT_EQ(sync->outbox().uploaded.count("r1"), 1u) << sync->lastError().value_or("");
    EXPECT_TRUE(sync->outbox().pending.empty());
    EXPECT_EQ(sync->state("r1").state, VelmoraRideSync::UploadState::uploaded);

    const Json& activity = onlyActivity(session);
    EXPECT_EQ(activity["id"], sync->outbox().uploaded.at("r1"));
    EXPECT_EQ(activity["status"], "ready");
    EXPECT_EQ(activity["filename"], VelmoraRideSync::uploadFilename(VelmoraRideSync::clientID("r1")));
    EXPECT_GT(activity["fileBytes"].get<int>(), 100);
    EXPECT_EQ(activity["metadata"]["name"], "Morning ride");
    EXPECT_EQ(activity["metadata"]["ride"]["course"], "Alpe d'Huez");
    EXPECT_EQ(activity["metadata"]["ftpWatts"], 250);
    // addRide writes 60 one-second records with a 200 W target by default, which collapse into a
    // single block of 60 seconds at 200 W.
    EXPECT_EQ(activity["metadata"]["ride"]["targets"], Json::parse("[[60.0,200,200]]"));
    // The stored copy must equal the one in memory, since the stored copy is all that a restarted
    // model has to go on.
    EXPECT_EQ(readJSON<VelmoraOutbox>(*store, VelmoraRideSync::outboxKey), sync->outbox());

    // Uploading it again does nothing.
    backend->clearRequests();
    run(sync->upload("r1"));
    EXPECT_TRUE(backend->requests().empty());
}

// Each case records 120 seconds with its own target curve and compares the planned blocks in the
// uploaded metadata. With "two levels", seconds 0 to 59 at 150 W and 60 to 119 at 250 W give two
// blocks of 60 seconds each.
TEST_F(VelmoraRideSyncUpload, ThePlannedBlocksAreTheTargetsTheRiderHeld)
{
    struct Case {
        const char* name;
        // Receives the ride second counted from 0, and returns no value for a second without a
        // target.
        std::function<std::optional<int>(int)> target;
        std::optional<Json> targets; // none: the metadata carries no planned blocks
    };
    const Case cases[] = {
        // A two-second nudge of the target is absorbed by the level held around it.
        {"blip", [](int second) { return std::optional<int>(second == 60 || second == 61 ? 202 : 200); },
         Json::parse("[[120.0,200,200]]")},
        {"two levels", [](int second) { return std::optional<int>(second < 60 ? 150 : 250); },
         Json::parse("[[60.0,150,150],[60.0,250,250]]")},
        // A free ride held no target: no plan at all rather than one empty block.
        {"free ride", [](int) { return std::optional<int>(); }, std::nullopt},
    };
    auto sync = make();
    const auto session = signIn(*sync);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One model and one backend serve all the cases, so the ids must differ; a repeated id
        // would already count as uploaded.
        const std::string id = std::string("r-") + c.name;
        addRide(id, 120, false, false, c.target);
        sync->enqueue(id, std::nullopt);
        run(sync->retryPending());
        ASSERT_EQ(sync->outbox().uploaded.count(id), 1u) << sync->lastError().value_or("");
        const Json* metadata = nullptr;
        for (auto& [key, item] : backend->state()["activities"]["items"].items()) {
            // Matched by the activity id from the outbox, because from the second case on the user
            // owns several activities and onlyActivity could return an earlier one.
            if (item["id"] == sync->outbox().uploaded.at(id))
                metadata = &item["metadata"];
        }
        ASSERT_NE(metadata, nullptr);
        const Json& ride = (*metadata)["ride"];
        // A missing key and an explicit null both count as "no plan"; an empty array would fail.
        if (c.targets)
            EXPECT_EQ(ride["targets"], *c.targets);
        else
            EXPECT_TRUE(!ride.contains("targets") || ride["targets"].is_null()) << ride.dump();
    }
}

// The activity id has to reach the store before the file is sent. Otherwise the restarted model
// would have to begin anew and could leave a second activity behind.
TEST_F(VelmoraRideSyncUpload, AnUploadKilledBetweenInitAndCompleteResumesUnderTheSameActivity)
{
    auto sync = make();
    const auto session = signIn(*sync);
    addRide("r1");
    sync->enqueue("r1", std::nullopt);
    // The file PUT hangs; the app is killed while it waits.
    backend->fail("PUT", QStringLiteral("uploads/{id}"), LocalFault {.delayMilliseconds = 60000, .times = 1});
    // Held in a handle instead of passed to run, which would wait for the hanging PUT to finish.
    TaskHandle<> pass(sync->retryPending());
    // Once the PUT has arrived, the init answer has been handled, so the activity id should be in
    // the store by now.
    pumpUntil([&] { return !backend->requestsTo("PUT", QStringLiteral("uploads/{id}")).empty(); });
    // Read from the store and not from sync->outbox(), as only what was written survives the kill.
    const auto stored = readJSON<VelmoraOutbox>(*store, VelmoraRideSync::outboxKey);
    ASSERT_TRUE(stored && stored->pending.at("r1").activityID);
    const std::string activity = *stored->pending.at("r1").activityID;
    sync.reset(); // killed: nothing more is written

    // No second sign-in is needed: the session comes back through the shared stores, as the outbox
    // does. The fault was set for one request, so this time the PUT goes through.
    sync = make();
    EXPECT_EQ(sync->outbox().pending.at("r1").activityID, activity);
    run(sync->retryPending());
    ASSERT_EQ(sync->outbox().uploaded.count("r1"), 1u) << sync->lastError().value_or("");
    EXPECT_EQ(sync->outbox().uploaded.at("r1"), activity);
    EXPECT_EQ(activityCount(session), 1);
    // One completion shows that the resumed upload finished the activity once and did not repeat
    // the call.
    EXPECT_EQ(onlyActivity(session)["completions"], 1);
}

// Backend and outbox disagree here: the activity is complete, while the ride is still pending with
// a failed attempt. The retry has to settle this without sending the file again.
TEST_F(VelmoraRideSyncUpload, ACompletedUploadThatWasNotRecordedIsOnlyAskedForItsStatus)
{
    auto sync = make(true);
    const auto session = signIn(*sync);
    addRide("r1");
    sync->enqueue("r1", std::nullopt);
    // Complete reaches the backend but its answer is lost.
    backend->fail("POST", QStringLiteral("v1/activities/{id}/complete"),
                  LocalFault {.status = 503, .afterHandling = true, .times = 1});
    run(sync->retryPending());
    const auto failed = sync->outbox().pending.at("r1");
    EXPECT_EQ(failed.phase, Phase::failed);
    EXPECT_EQ(failed.attempts, std::optional<std::int64_t>(1));
    // The first failure waits 10 seconds, counted from the virtual time of the failure.
    EXPECT_EQ(failed.retryAfter, scheduler->clock().now().addingSeconds(10));
    // value_or(true) makes an unset flag fail as well: the entry must say outright that the rider
    // is not needed. No error text is kept either, since the retry comes by itself.
    EXPECT_FALSE(failed.requiresAttention.value_or(true));
    EXPECT_FALSE(failed.error);
    EXPECT_FALSE(sync->lastError());

    sync = make(true); // restart
    run(sync->retryPending());
    EXPECT_EQ(sync->outbox().pending.count("r1"), 1u); // not due yet
    // Moves the clock exactly to retryAfter, which shows that a ride is due at that moment and not
    // just after it.
    scheduler->advance(10);
    backend->clearRequests();
    run(sync->retryPending());
    EXPECT_EQ(sync->outbox().uploaded.count("r1"), 1u);
    EXPECT_TRUE(backend->requestsTo("PUT", QStringLiteral("uploads/{id}")).empty());
    EXPECT_EQ(activityCount(session), 1);
}

// The delay doubles from 10 seconds and is capped at 300: the fifth failure waits 160, and the
// sixth would wait 320 but gets 300. Every round needs a fresh failure, so the fault has to last
// through all nine passes.
TEST_F(VelmoraRideSyncUpload, FailuresBackOffFromTenSecondsToFiveMinutesInVirtualTime)
{
    auto sync = make(true);
    signIn(*sync);
    addRide("r1");
    sync->enqueue("r1", std::nullopt);
    backend->fail("GET", QStringLiteral("v1/activities/upload-capabilities"), LocalFault {.status = 503});
    const double expected[] = {10, 20, 40, 80, 160, 300, 300, 300, 300};
    for (double delay : expected) {
        SCOPED_TRACE(delay);
        run(sync->retryPending());
        const auto e = sync->outbox().pending.at("r1");
        ASSERT_TRUE(e.retryAfter);
        EXPECT_DOUBLE_EQ(e.retryAfter->secondsSinceReferenceDate() - scheduler->clock().now().secondsSinceReferenceDate(), delay);
        // A ride that merely waits out its delay counts as parked too, not just one that needs the
        // rider.
        EXPECT_TRUE(sync->isParked("r1"));
        // Stops one second short of the due time, where a pass must send nothing, then moves the
        // last second. For a delay of 40 that is 39 quiet seconds and then 1.
        scheduler->advance(delay - 1);
        backend->clearRequests();
        run(sync->retryPending()); // not yet due
        EXPECT_TRUE(backend->requests().empty());
        scheduler->advance(1);
    }
    // Nine passes have failed but the count stands at 8, so it stops growing there; the delay has
    // reached its cap by then.
    EXPECT_EQ(sync->outbox().pending.at("r1").attempts, std::optional<std::int64_t>(8));
}

TEST_F(VelmoraRideSyncUpload, FailuresThatNeedTheRiderParkTheRideUntilReleased)
{
    auto sync = make(true);
    const auto session = signIn(*sync);
    addRide("r1");
    addRide("r2");
    sync->enqueue("r1", std::nullopt);
    sync->enqueue("r2", std::nullopt);
    // Set for one request only, so the second ride would upload if the pass went on. Two rides
    // still pending therefore prove that the pass ended.
    backend->fail("GET", QStringLiteral("v1/activities/upload-capabilities"), LocalFault {.status = 401, .times = 1});
    run(sync->retryPending());
    // The refusal ends the pass: both rides wait for the next sign-in.
    EXPECT_EQ(sync->outbox().pending.size(), 2u);
    EXPECT_TRUE(sync->authenticationRequired());
    // The test does not assume which ride goes first; the one with an attempt counted is the one
    // that was refused.
    const auto refused = sync->outbox().pending.at(sync->outbox().pending.at("r1").attempts ? "r1" : "r2");
    EXPECT_EQ(refused.needsAuthentication, std::optional<bool>(true));
    EXPECT_EQ(refused.requiresAttention, std::optional<bool>(true));
    EXPECT_EQ(sync->lastError(), std::optional<std::string>("Your tarvik session expired or the sign-in details are incorrect. Sign in again."));
    // Parked: a pass does nothing until the rider signs in again.
    backend->clearRequests();
    run(sync->retryPending());
    EXPECT_TRUE(backend->requests().empty());
    // The same session is accepted again and the clock is not moved, so signing in alone releases
    // the refused ride.
    sync->acceptSession(session, std::nullopt);
    run(sync->retryPending());
    EXPECT_EQ(sync->outbox().uploaded.size(), 2u);

    // A short ride waits for the rider's intervention; releasing makes it due at once.
    addRide("short", 1);
    sync->enqueue("short", std::nullopt);
    run(sync->retryPending());
    EXPECT_EQ(sync->outbox().pending.at("short").error,
              std::optional<std::string>("This ride is too short to upload. It remains saved on this device."));
    EXPECT_TRUE(sync->isParked("short"));
    run(sync->retryAfterIntervention());
    // The first attempt was the pass and the second came from the release. The ride is still too
    // short, so it stays pending.
    EXPECT_EQ(sync->outbox().pending.at("short").attempts, std::optional<std::int64_t>(2));
}

// Unlike a 401, a 503 is charged to one ride only. Nothing is enqueued here: the pass picks both
// rides from the history itself.
TEST_F(VelmoraRideSyncUpload, AFailedRideDoesNotStopThePassForTheOthers)
{
    auto sync = make(true);
    signIn(*sync);
    addRide("r1");
    addRide("r2");
    backend->fail("POST", QStringLiteral("v1/activities/upload-init"), LocalFault {.status = 503, .times = 1});
    run(sync->retryPending());
    EXPECT_EQ(sync->outbox().uploaded.size(), 1u);
    ASSERT_EQ(sync->outbox().pending.size(), 1u);
    // Either ride may have met the single fault, so the remaining entry is taken by position and
    // not by id.
    EXPECT_EQ(sync->outbox().pending.begin()->second.phase, Phase::failed);
}

TEST_F(VelmoraRideSyncUpload, APassAddsSavedRidesAndSkipsSimulatedAndUnreviewedOnes)
{
    auto sync = make(true);
    signIn(*sync);
    addRide("kept");
    addRide("sim", 60, true);
    addRide("review", 60, false, true);
    run(sync->retryPending());
    EXPECT_EQ(sync->outbox().uploaded.count("kept"), 1u);
    EXPECT_FALSE(sync->entry("sim"));
    EXPECT_FALSE(sync->entry("review"));
    // run only waits for its handle to finish and never looks at the outcome, so the exception is
    // taken through await.
    EXPECT_THROW(testing_support::await(sync->upload("sim")), VelmoraSyncError);
    run(sync->upload("review")); // waits for the rider's decision
    EXPECT_FALSE(sync->entry("review"));
}

// A history set aside and rebuilt from the ride files sends nothing that was not sent before: the
// simulated free ride stays a simulation, the ride waiting for review still waits, and the kept
// real rides are the uploads they were.
TEST_F(VelmoraRideSyncUpload, ARebuiltHistoryQueuesNoRideThatHadNoUpload)
{
    std::filesystem::create_directories(folder);
    const auto db = folder / "velmora_rides.db";
    // A history on disk takes the place of the fixture's in-memory one, because the test damages
    // the database file and reopens it.
    auto rides = std::make_shared<SQLiteRideHistory>(db, folder);
    const auto record = [&](const std::string& id, bool simulation, bool review, std::optional<std::string> course) {
        RideRecorder recorder(folder);
        RecordingRide row;
        row.id = id;
        row.name = simulation ? "Free ride" : "Morning ride";
        row.startMilliseconds = 978307200000LL + 800000000000LL;
        row.ftp = 225;
        row.routeID = course;
        row.isSimulation = simulation;
        // The facts go into the ride file as well as the row: once the database is destroyed, the
        // files are what the rides are rebuilt from.
        row.dataPath = recorder.begin(id, row.startMilliseconds, RideFileFacts {row.name, simulation, row.ftp, course, std::nullopt}).string();
        rides->startRecording(row);
        std::vector<RideRecord> records;
        for (int i = 0; i < 60; ++i) {
            RideRecord r;
            r.timestamp = Date(800000000).addingSeconds(i + 1);
            r.elapsed = i + 1;
            r.sample.powerWatts = 200;
            recorder.append(r);
            records.push_back(r);
        }
        recorder.finalize();
        rides->finalizeRecording(id, RideSummary::fromRecords(id, row.name, records, row.ftp));
        rides->setPendingReview(id, review);
    };
    std::string user;
    {
        // Lives in an inner scope because it shares ownership of rides and must be gone before the
        // history is replaced.
        VelmoraRideSync sync(secure, store, rides, client, scheduler);
        const auto session = signIn(sync);
        user = session.userID;
        record("ride-1-sim", true, false, "ostrel-crit-drovna");
        record("ride-2-real", false, false, std::nullopt);
        record("ride-3-review", false, true, std::nullopt);
        run(sync.retryPending());
        ASSERT_EQ(activityCount(session), 1);
        ASSERT_EQ(sync.outbox().uploaded.count("ride-2-real"), 1u);
    }
    const auto before = rides->listSummaries();
    // Lets go of the test's last reference to the history before its database file is overwritten.
    rides.reset();
    // The temporary stream is closed at the end of this statement, so the 5000 bytes are in the
    // file before the next line opens it.
    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    rides = std::make_shared<SQLiteRideHistory>(db, folder);
    EXPECT_EQ(rides->listSummaries(), before);
    // Uses the same store as the first model, so the outbox still lists ride-2-real as uploaded
    // and the pass does not queue it again.
    VelmoraRideSync sync(secure, store, rides, client, scheduler);
    backend->clearRequests();
    run(sync.retryPending());
    EXPECT_TRUE(sync.outbox().pending.empty());
    EXPECT_FALSE(sync.entry("ride-1-sim"));
    EXPECT_FALSE(sync.entry("ride-3-review"));
    EXPECT_EQ(activities().count(user), 1) << "no activity made by the rebuild";
}

// The record of whose each ride is and which were sent is lost with a damaged outbox: the next
// launches send none of the rides saved before it (another account's among them), only the rides
// recorded since; the rider's own sending of a held ride still uploads it.
TEST_F(VelmoraRideSyncUpload, ADamagedOutboxSendsNoRideSavedBeforeIt)
{
    VelmoraSession anna;
    {
        auto sync = make(true);
        anna = signIn(*sync);
        addRide("sent");
        run(sync->retryPending());
        ASSERT_EQ(sync->outbox().uploaded.count("sent"), 1u);
        // Ben's ride, recorded in this rider space while Ben was signed in.
        VelmoraOutbox box = sync->outbox();
        // Marks the ride as another account's in the one place that records this, which the damage
        // below then wipes out.
        box.foreign.insert("bens");
        writeJSON(*store, VelmoraRideSync::outboxKey, box);
    }
    addRide("bens");
    // JSON cut off in the middle, which cannot be parsed.
    store->write(VelmoraRideSync::outboxKey, "{\"pending\":");
    EXPECT_TRUE(make(true)->storageError()); // the launch that finds it is paused
    // The second launch starts without a storage error, so the first must have left a readable
    // outbox behind.
    auto sync = make(true);
    ASSERT_FALSE(sync->storageError());
    EXPECT_EQ(sync->outbox().account, anna.userID);
    backend->clearRequests();
    run(sync->retryPending());
    // Neither "sent" nor "bens" may be queued, although the history holds both and the outbox no
    // longer knows about either upload or owner.
    EXPECT_TRUE(sync->outbox().pending.empty());
    EXPECT_TRUE(backend->requestsTo("POST", QStringLiteral("v1/activities/upload-init")).empty());
    EXPECT_EQ(activityCount(anna), 1);

    addRide("after");
    sync->enqueue("after", std::nullopt);
    run(sync->retryPending());
    EXPECT_EQ(sync->outbox().uploaded.count("after"), 1u) << sync->lastError().value_or("");
    EXPECT_EQ(activityCount(anna), 2);
    sync = make(true); // and so at every later launch
    run(sync->retryPending());
    EXPECT_EQ(activityCount(anna), 2);

    run(sync->upload("sent")); // the rider sends it: known by its client id, no second activity
    EXPECT_EQ(sync->outbox().uploaded.count("sent"), 1u);
    EXPECT_FALSE(sync->outbox().held.contains("sent"));
    EXPECT_EQ(activityCount(anna), 2);
}

// The second call has to join the upload in progress; a separate one would show up as another
// upload-init request.
TEST_F(VelmoraRideSyncUpload, TwoUploadsOfOneRideShareOneTask)
{
    auto sync = make();
    const auto session = signIn(*sync);
    addRide("r1");
    sync->enqueue("r1", std::nullopt);
    TaskHandle<> first(sync->upload("r1"));
    TaskHandle<> second(sync->upload("r1"));
    // Checked before any event is pumped: the ride is listed as soon as the upload starts, and
    // once although two callers wait.
    EXPECT_EQ(sync->uploading(), std::set<std::string> {"r1"});
    pumpUntil([&] { return first.isFinished() && second.isFinished(); });
    EXPECT_EQ(backend->requestsTo("POST", QStringLiteral("v1/activities/upload-init")).size(), 1u);
    EXPECT_EQ(sync->outbox().uploaded.count("r1"), 1u);
    EXPECT_TRUE(sync->uploading().empty());
    EXPECT_EQ(activityCount(session), 1);
}

TEST_F(VelmoraRideSyncUpload, ARideSentToStravaFollowsTheExportUntilUploaded)
{
    auto sync = make(true);
    const auto session = signIn(*sync);
    addRide("r1");
    sync->enqueue("r1", std::nullopt);
    accounts().user(session.userID)["integrations"]["strava"] = Json {{"state", "connected"}};
    activities().setStravaReads(2);
    // The ride is only queued at this point; no pass has uploaded it before the send begins.
    TaskHandle<> sending(sync->sendToStrava("r1"));
    EXPECT_EQ(sync->sendingToStrava(), std::set<std::string> {"r1"});
    // At most three steps of 2 virtual seconds, so an export that never ends fails the assertion
    // below instead of looping for ever.
    for (int i = 0; i < 3 && !sending.isFinished(); ++i) {
        scheduler->advance(2);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(sending.isFinished());
    EXPECT_TRUE(sync->sendingToStrava().empty());
    EXPECT_EQ(sync->stravaExports().at("r1").status, VelmoraStravaExport::Status::uploaded);
    EXPECT_TRUE(sync->stravaUploadedAt("r1"));
    run(sync->refreshConnections(testing_support::directClient(*backend)));
    EXPECT_EQ(sync->stravaConnected(), std::optional<bool>(true));

    // Review is checked on each send, so even a ride that has already reached Strava is refused
    // while it is pending.
    history->setPendingReview("r1", true);
    EXPECT_EQ(testing_support::syncErrorOf(sync->sendToStrava("r1"))->description(), "Save this ride before sending it to Strava.");
}

} // namespace
} // namespace tarvik
