// The Intervals.icu upload queue against the local backend and its Intervals.icu stand-in: a kept
// ride goes to the account and on to Intervals.icu once, a failed forward is retried after its
// backoff, refusals for good leave the queue, and rides that should not go never enter it.

#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "foundation/DamagedRecord.h"
#include "foundation/RideIDList.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/StringTable.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "localbackend/LocalIntegrations.h"
#include "foundation/testing/StoredDataNoticesInternals.h"
#include "testing/qt/QtMessageLog.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using Kind = RideUploadStatus::RideState::Kind;

// One spoilt answer of `status` with `body`.
LocalFault once(int status, std::optional<Json> body = std::nullopt)
{
    LocalFault fault;
    fault.status = status;
    fault.body = std::move(body);
    fault.times = 1;
    return fault;
}

class IntervalsUploaderTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        sync = std::shared_ptr<VelmoraRideSync>(make(true));
        session = signIn(*sync);
        service().addIntervalsAthlete("i77", "anna-key");
        testing_support::await(client->connectIntervals("anna-key", std::nullopt, session));
        repository.setConnected(true);
        uploader = std::make_unique<IntervalsUploader>(repository, history, store, sync,
                                                       testing_support::directClient(*backend),
                                                       std::shared_ptr<const Clock>(scheduler, &scheduler->clock()));
    }
    localbackend::LocalIntegrations& service() { return backend->get<localbackend::LocalIntegrations>(); }
    std::vector<std::string> queue() { return RideIDList {IntervalsUploader::queueKey, store}.read(); }
    std::size_t forwards()
    {
        return backend->requestsTo("POST", QStringLiteral("v1/integrations/intervals/activities/{id}/upload")).size();
    }

    std::shared_ptr<VelmoraRideSync> sync;
    VelmoraSession session;
    LocalIntervalsIcuRepository repository {store};
    std::unique_ptr<IntervalsUploader> uploader;
};

TEST_F(IntervalsUploaderTest, AKeptRideIsUploadedOnceAndLeavesTheQueue)
{
    addRide("r1");
    uploader->enqueue("r1");
    uploader->enqueue("r1");
    EXPECT_EQ(queue(), std::vector<std::string> {"r1"});
    run(uploader->retryPending());
    EXPECT_EQ(uploader->state("r1").kind, Kind::uploaded);
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(service().intervalsUploads("i77").size(), 1u);
    ASSERT_TRUE(uploader->activityURL("r1"));
    EXPECT_EQ(uploader->uploadedText("r1"), "Uploaded");
    StringTable::setProvider([](std::string_view key, std::string_view) { return "[" + std::string(key) + "]"; });
    EXPECT_EQ(uploader->uploadedText("r1"), "[Uploaded]");
    StringTable::setProvider({});
    EXPECT_TRUE(uploader->uploadedAt("r1"));
    EXPECT_EQ(uploader->lastError(), std::nullopt);
    EXPECT_FALSE(uploader->isRetrying());

    // Uploaded: a second keep and later runs send nothing more.
    uploader->enqueue("r1");
    run(uploader->retryPending(RideSendRun::periodic));
    EXPECT_EQ(forwards(), 1u);
}

TEST_F(IntervalsUploaderTest, AFailedForwardStaysQueuedAndIsRetriedAfterItsBackoff)
{
    addRide("r1");
    run(sync->upload("r1"));
    ASSERT_TRUE(sync->syncedActivityID("r1"));
    uploader->enqueue("r1");
    backend->fail("POST", QStringLiteral("v1/integrations/intervals/activities/{id}/upload"), once(500));
    {
        testing::QtMessageLog log;
        run(uploader->retryPending(RideSendRun::periodic));
        // Both reports of the pass reach the system log, in the order they were made.
        QStringList reported = log.messages().filter(QStringLiteral("tarvik.intervals-upload: "));
        EXPECT_EQ(reported, (QStringList {"tarvik.intervals-upload: An Intervals.icu upload could not finish. Retry from History or Integrations.",
                                          "tarvik.intervals-upload: Some rides could not upload to Intervals.icu. They remain queued; "
                                          "retry in Integrations."}));
    }
    EXPECT_EQ(uploader->state("r1").kind, Kind::failed);
    EXPECT_EQ(uploader->lastError(),
              std::optional<std::string>("Some rides could not upload to Intervals.icu. They remain queued; retry in Integrations."));
    EXPECT_EQ(queue(), std::vector<std::string> {"r1"});

    // 30 s later the periodic run leaves it be; after 60 s it goes.
    scheduler->advance(30);
    run(uploader->retryPending(RideSendRun::periodic));
    EXPECT_EQ(forwards(), 1u);
    scheduler->advance(30);
    run(uploader->retryPending(RideSendRun::periodic));
    EXPECT_EQ(forwards(), 2u);
    EXPECT_EQ(uploader->state("r1").kind, Kind::uploaded);
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(service().intervalsUploads("i77").size(), 1u);
}

// A flapping network: every "network back" and every wake starts an immediate pass. Five rides
// the service keeps failing go once, then each after its backoff, however many passes come.
TEST_F(IntervalsUploaderTest, PassesTheAppStartsByItselfWaitOutEachRidesBackoff)
{
    const std::vector<std::string> rides {"r1", "r2", "r3", "r4", "r5"};
    for (const auto& id : rides) {
        addRide(id);
        run(sync->upload(id));
        uploader->enqueue(id);
    }
    LocalFault failing;
    failing.status = 500;
    backend->fail("POST", QStringLiteral("v1/integrations/intervals/activities/{id}/upload"), failing);

    // 30 flaps in 60 s.
    for (int flap = 0; flap < 30; ++flap) {
        run(uploader->retryPending(RideSendRun::immediate));
        scheduler->advance(2);
    }
    EXPECT_EQ(forwards(), rides.size());
    // At 60 s each is due again (then after 120 s more), on an immediate pass and a periodic one alike.
    run(uploader->retryPending(RideSendRun::immediate));
    run(uploader->retryPending(RideSendRun::periodic));
    EXPECT_EQ(forwards(), 2 * rides.size());
    scheduler->advance(119);
    run(uploader->retryPending(RideSendRun::immediate));
    EXPECT_EQ(forwards(), 2 * rides.size());
    scheduler->advance(1);
    run(uploader->retryPending(RideSendRun::periodic));
    EXPECT_EQ(forwards(), 3 * rides.size());
    EXPECT_EQ(queue(), rides);

    // What the rider asks for goes at once, backoff or not.
    run(uploader->retryPending(RideSendRun::asked));
    EXPECT_EQ(forwards(), 4 * rides.size());
    backend->clearFaults();
    run(uploader->retryPending());
    EXPECT_EQ(forwards(), 5 * rides.size());
    EXPECT_TRUE(queue().empty());
}

// What the uploads tell usage analytics: each outcome with its destination.
class RecordingUploads final : public UsageAnalytics {
public:
    void uploadResult(const std::string& destination, const std::exception* error) override
    {
        outcomes.emplace_back(destination, error == nullptr);
    }
    std::vector<std::pair<std::string, bool>> outcomes;
};

TEST_F(IntervalsUploaderTest, EachSendTellsUsageAnalyticsHowItEndedButARideStillOnItsWayDoesNot)
{
    const auto recording = std::make_shared<RecordingUploads>();
    sync->analytics = recording;
    uploader->analytics = recording;
    using Outcomes = std::vector<std::pair<std::string, bool>>;

    addRide("r1");
    uploader->enqueue("r1");
    run(uploader->retryPending());
    EXPECT_EQ(recording->outcomes, (Outcomes {{"velmora", true}, {"intervals", true}}));

    addRide("r2");
    run(sync->upload("r2"));
    uploader->enqueue("r2");
    recording->outcomes.clear();
    backend->fail("POST", QStringLiteral("v1/integrations/intervals/activities/{id}/upload"), once(409, Json {{"error", "Duplicate activity"}}));
    run(uploader->upload("r2"));
    backend->fail("POST", QStringLiteral("v1/integrations/intervals/activities/{id}/upload"), once(500));
    addRide("r3");
    run(sync->upload("r3"));
    uploader->enqueue("r3");
    run(uploader->retryPending(RideSendRun::periodic));
    EXPECT_EQ(recording->outcomes, (Outcomes {{"intervals", false}, {"velmora", true}, {"intervals", false}}));

    // A ride the account has not taken yet waits for it without an outcome.
    addRide("r4");
    recording->outcomes.clear();
    uploader->enqueue("r4");
    run(uploader->retryPending(RideSendRun::periodic));
    EXPECT_EQ(recording->outcomes, Outcomes {});
}

TEST_F(IntervalsUploaderTest, ARefusalForGoodLeavesTheQueueWhileNotReadyIsRetried)
{
    addRide("r1");
    addRide("r2");
    run(sync->upload("r1"));
    run(sync->upload("r2"));
    uploader->enqueue("r1");
    uploader->enqueue("r2");
    const auto refusal = [](const char* text) { return once(409, Json {{"error", text}}); };
    backend->fail("POST", QStringLiteral("v1/integrations/intervals/activities/{id}/upload"), refusal("Duplicate activity"));
    run(uploader->upload("r1"));
    EXPECT_EQ(uploader->state("r1"), (RideUploadStatus::RideState {Kind::failed, "Duplicate activity"}));
    EXPECT_EQ(queue(), std::vector<std::string> {"r2"});

    backend->fail("POST", QStringLiteral("v1/integrations/intervals/activities/{id}/upload"), refusal("activity is not ready"));
    run(uploader->upload("r2"));
    EXPECT_EQ(uploader->state("r2").kind, Kind::failed);
    EXPECT_EQ(queue(), std::vector<std::string> {"r2"});
}

// A queue that does not read is set aside, said once with the number of rides it held, and the
// next read finds an empty queue and says nothing.
TEST_F(IntervalsUploaderTest, ADamagedQueueIsSetAsideAndSaysHowManyRidesItCouldNotRead)
{
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {R"(["r1","r2","r3)", "The saved Intervals.icu upload queue was damaged; 3 rides in it could not be read. Upload missing rides from History."},
        {R"(["r1",7])", "The saved Intervals.icu upload queue was damaged; 2 rides in it could not be read. Upload missing rides from History."},
        {"\x5a\x5a\x5a\x5a", "The saved Intervals.icu upload queue was damaged. Upload missing rides from History."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StoredDataNoticesInternals::reset(StoredDataNotices::shared());
        store->write(IntervalsUploader::queueKey, c.text);
        EXPECT_TRUE(uploader->pendingIDs().empty());
        EXPECT_EQ(uploader->lastError(), std::optional<std::string>(c.said));
        EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {c.said});
        EXPECT_EQ(store->read(DamagedRecord::keyFor(IntervalsUploader::queueKey)), std::optional<std::string>(c.text));
        EXPECT_TRUE(uploader->pendingIDs().empty());
        EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {});
    }
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

TEST_F(IntervalsUploaderTest, RidesThatShouldNotGoNeverEnterTheQueue)
{
    addRide("sim", 60, true);
    uploader->enqueue("sim");
    store->write(LocalIntervalsIcuRepository::autoUploadKey, "false");
    addRide("r1");
    uploader->enqueue("r1");
    EXPECT_TRUE(queue().empty());
    store->write(LocalIntervalsIcuRepository::autoUploadKey, "FALSE");
    uploader->enqueue("r1");
    EXPECT_EQ(queue(), std::vector<std::string> {"r1"});

    // A damaged queue is reported and read as empty; a ride gone from the history leaves it.
    store->write(IntervalsUploader::queueKey, "{\"not\":\"a list\"}");
    EXPECT_TRUE(uploader->pendingIDs().empty());
    EXPECT_EQ(uploader->lastError(),
              std::optional<std::string>("The saved Intervals.icu upload queue was damaged. Upload missing rides from History."));
    store->write(IntervalsUploader::queueKey, "[\"gone\",\"gone\"]");
    EXPECT_EQ(uploader->pendingIDs(), std::vector<std::string> {"gone"});
    run(uploader->retryPending());
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(forwards(), 0u);

    // Without the connected flag a run sends nothing.
    uploader->enqueue("r1");
    repository.setConnected(false);
    run(uploader->retryPending());
    EXPECT_EQ(queue(), std::vector<std::string> {"r1"});
    EXPECT_FALSE(uploader->isRetrying());
}

} // namespace
} // namespace tarvik
