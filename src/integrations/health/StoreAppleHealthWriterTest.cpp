// The health-store writer over a store of the test's (this desktop has none): queueing kept rides,
// write passes with their failures and five-strike skip, rides under review, past rides in order,
// turning off during a pass, the capped ledger, and access withdrawn and back.

#include "integrations/health/StoreAppleHealthWriter.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/testing/TestApplication.h"
#include "integrations/health/AppleHealthError.h"
#include "integrations/health/AppleHealthStoring.h"
#include "integrations/health/AppleHealthWorkout.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

namespace tarvik {
namespace {

// A store whose answers the test sets; `whileSaving` runs inside a save.
class TestHealthStore final : public AppleHealthStoring {
public:
    bool available = true;
    bool access = true;
    bool grants = true;
    // Each save takes one entry from the front. A null entry lets that save succeed, as does an
    // empty deque.
    std::deque<std::exception_ptr> saveFailures;
    std::vector<std::string> saved;
    std::function<void()> whileSaving;

    bool isAvailable() const override { return available; }
    bool hasAccess() const override { return access; }
    // Ends normally whether or not access is given, so a refusal shows only through `hasAccess`.
    QCoro::Task<> requestAccess() override
    {
        access = grants;
        co_return;
    }
    QCoro::Task<> save(AppleHealthWorkout workout) override
    {
        // Runs before the outcome is decided and before the ride is recorded, so a test can change
        // the writer in the middle of a save.
        if (whileSaving)
            whileSaving();
        if (!saveFailures.empty()) {
            const auto failure = saveFailures.front();
            saveFailures.pop_front();
            if (failure)
                std::rethrow_exception(failure);
        }
        saved.push_back(workout.rideID);
        co_return;
    }
};

// The health store, history and key-value store belong to the fixture, so a second writer built in
// one test starts from what the first one stored, as after a restart.
class StoreAppleHealthWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // One folder per test name keeps tests from sharing ride files, and clearing it first
        // removes what an interrupted run left behind.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("health-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // A kept ride of ten seconds at 150 W with its ride file.
    void addRide(const std::string& id, double start, bool simulation = false)
    {
        RideRecorder recorder(folder);
        RecordingRide row;
        row.id = id;
        row.name = id;
        row.startMilliseconds = static_cast<std::int64_t>(Date(start).unixSeconds() * 1000);
        row.dataPath = recorder.begin(id, row.startMilliseconds).string();
        row.isSimulation = simulation;
        // The same ten records go into the ride file and the summary, one second apart from
        // `start`.
        std::vector<RideRecord> records;
        for (int i = 0; i < 10; ++i) {
            RideRecord r;
            r.timestamp = Date(start + i);
            r.elapsed = i + 1;
            r.sample.powerWatts = 150;
            recorder.append(r);
            records.push_back(r);
        }
        recorder.finalize();
        history->startRecording(row);
        RideSummary summary = RideSummary::fromRecords(id, id, records, 250, Date(start));
        // The summary carries its own simulation flag beside the row's, and `pastRideIDs` looks at
        // this one.
        summary.isSimulation = simulation;
        history->finalizeRecording(id, summary);
        // A ride under review would be neither a past ride nor written, so rides start out
        // reviewed and a test sets the flag when it needs it.
        history->setPendingReview(id, false);
    }
    // The runner calls its job at once on the same thread, so reading a ride file needs no thread
    // pool and the order of events is fixed.
    std::unique_ptr<StoreAppleHealthWriter> writer()
    {
        return std::make_unique<StoreAppleHealthWriter>(health, history, store,
                                                        [](std::function<void()> job) { job(); });
    }
    // Turns on through `setEnabled`, so the access request and the stored choice take part as they
    // would in use.
    std::unique_ptr<StoreAppleHealthWriter> enabledWriter()
    {
        auto w = writer();
        run(w->setEnabled(true));
        return w;
    }
    // Turns the event loop until the task ends, at most 1000 times, so a task that never finishes
    // fails the test instead of hanging it. The ASSERT leaves only this helper; the calling test
    // goes on.
    void run(QCoro::Task<> task)
    {
        TaskHandle<> handle(std::move(task));
        for (int i = 0; i < 1000 && !handle.isFinished(); ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(handle.isFinished());
    }
    // A missing key reads as an empty list.
    std::vector<std::string> list(const char* key) { return readJSON<std::vector<std::string>>(*store, key).value_or(std::vector<std::string> {}); }

    std::filesystem::path folder;
    std::shared_ptr<TestHealthStore> health = std::make_shared<TestHealthStore>();
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
};

TEST_F(StoreAppleHealthWriterTest, KeptRidesAreQueuedOnceAndWrittenByAPass)
{
    addRide("a", 1000);
    addRide("sim", 2000, true);
    auto w = enabledWriter();
    EXPECT_EQ(store->read(StoreAppleHealthWriter::enabledKey), std::optional<std::string>("1"));
    // The second call finds "a" already queued and the simulation is refused, so one ride is
    // pending.
    w->enqueue("a");
    w->enqueue("a");
    w->enqueue("sim");
    EXPECT_EQ(w->pendingCount(), 1);
    EXPECT_TRUE(w->isPending("a"));
    run(w->retryPending());
    EXPECT_EQ(health->saved, std::vector<std::string> {"a"});
    EXPECT_TRUE(w->isWritten("a"));
    EXPECT_EQ(w->pendingCount(), 0);
    w->enqueue("a"); // already written
    EXPECT_EQ(w->pendingCount(), 0);
    // Off: nothing is queued.
    run(w->setEnabled(false));
    // The queue key was removed by turning off, and its absence shows that this call wrote nothing
    // back.
    w->enqueue("a");
    EXPECT_FALSE(store->read(StoreAppleHealthWriter::queueKey));
    EXPECT_TRUE(w->isWritten("a")); // the ledger stays
}

TEST_F(StoreAppleHealthWriterTest, ARideFailingFiveTimesIsSkippedAndUnavailableCountsNoAttempt)
{
    addRide("a", 1000);
    auto w = enabledWriter();
    w->enqueue("a");
    // `unavailableNow` ends the pass before any count is stored, so the four rounds below start
    // from zero.
    health->saveFailures.push_back(std::make_exception_ptr(AppleHealthError(AppleHealthError::Kind::unavailableNow)));
    run(w->retryPending());
    EXPECT_TRUE(w->isPending("a"));
    EXPECT_FALSE(store->read(StoreAppleHealthWriter::attemptsKey));
    // Each pass tries the ride once, so round i leaves a count of i. At 4 the ride is still below
    // the limit of 5.
    for (int i = 1; i <= 4; ++i) {
        health->saveFailures.push_back(std::make_exception_ptr(AppleHealthError(AppleHealthError::Kind::notSaved)));
        run(w->retryPending());
        EXPECT_EQ((readJSON<std::map<std::string, int>>(*store, StoreAppleHealthWriter::attemptsKey)->at("a")), i);
        EXPECT_EQ(w->lastError(), "Some rides are not in Apple Health yet. tarvik tries again when it next opens.");
    }
    // The fifth failure: 4 + 1 reaches the limit. The ride is then in neither queue nor ledger,
    // and since its count was the only one, the attempts key goes too.
    health->saveFailures.push_back(std::make_exception_ptr(AppleHealthError(AppleHealthError::Kind::notSaved)));
    run(w->retryPending());
    EXPECT_FALSE(w->isPending("a"));
    EXPECT_FALSE(w->isWritten("a"));
    EXPECT_FALSE(store->read(StoreAppleHealthWriter::attemptsKey));
    EXPECT_EQ(w->lastError(), "Apple Health did not accept a ride, so it was skipped.");
}

TEST_F(StoreAppleHealthWriterTest, ARideUnderReviewWaitsAndPastRidesGoOldestFirstAfterTheQueue)
{
    // Added newest first, so the order a, b further down can only come from sorting by start time.
    addRide("c", 3000);
    addRide("b", 2000);
    addRide("a", 1000);
    history->setPendingReview("c", true);
    auto w = enabledWriter();
    w->enqueue("c");
    // "c" is left out, being both queued and under review, which leaves "a" and "b".
    EXPECT_EQ(w->pastRideCount(), 2);
    // The queue becomes c, a, b. The pass tries "c" first, leaves it because of its review and
    // goes on to the others, so a waiting ride doesn't hold up those behind it.
    run(w->addPastRides());
    EXPECT_EQ(health->saved, (std::vector<std::string> {"a", "b"}));
    EXPECT_TRUE(w->isPending("c"));
    // With "c" alone in the queue, the pass tries it once and ends, with the ride still waiting.
    run(w->retryPending());
    EXPECT_TRUE(w->isPending("c"));
    history->setPendingReview("c", false);
    run(w->retryPending());
    EXPECT_EQ(health->saved, (std::vector<std::string> {"a", "b", "c"}));
    EXPECT_EQ(w->pastRideCount(), 0);
}

TEST_F(StoreAppleHealthWriterTest, TurningOffDuringAPassFinishesTheRideAndEndsThePass)
{
    addRide("a", 1000);
    addRide("b", 2000);
    auto w = enabledWriter();
    w->enqueue("a");
    w->enqueue("b");
    auto* raw = w.get();
    // Turns the writer off from inside the save of "a". `setEnabled(false)` has no wait in it, so
    // the queue is already gone when the save goes on.
    health->whileSaving = [this, raw] {
        health->whileSaving = nullptr;
        TaskHandle<> off(raw->setEnabled(false));
    };
    run(w->retryPending());
    // The save of "a" is completed, but the loop sees the writer off and never takes "b".
    EXPECT_EQ(health->saved, std::vector<std::string> {"a"});
    // After the save `write` must not touch the queue, since `remove` would store an empty list
    // and bring the key back.
    EXPECT_FALSE(store->read(StoreAppleHealthWriter::queueKey));
    EXPECT_FALSE(w->isRetrying());
}

TEST_F(StoreAppleHealthWriterTest, TheLedgerKeepsTheLatestTwoThousand)
{
    std::vector<std::string> ids;
    for (int i = 0; i < 2000; ++i)
        ids.push_back("old" + std::to_string(i));
    // Filled before the writer exists, so the ledger is exactly at its limit when the new ride
    // comes.
    writeJSON(*store, StoreAppleHealthWriter::writtenKey, ids);
    addRide("new", 1000);
    auto w = enabledWriter();
    w->enqueue("new");
    run(w->retryPending());
    const auto ledger = list(StoreAppleHealthWriter::writtenKey);
    // The new ID makes 2001, so the single oldest, "old0", is dropped from the front.
    ASSERT_EQ(ledger.size(), 2000u);
    EXPECT_EQ(ledger.front(), "old1");
    EXPECT_EQ(ledger.back(), "new");
}

TEST_F(StoreAppleHealthWriterTest, AccessRefusedOrWithdrawnShowsTheDeniedTextUntilItReturns)
{
    // No access now and none when asked, so turning on is refused and the writer stays off with
    // the denied text.
    health->access = false;
    health->grants = false;
    auto w = writer();
    run(w->setEnabled(true));
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(w->lastError(), StoreAppleHealthWriter::deniedText());

    // A second try clears the old message first and, once access is given, succeeds.
    health->grants = true;
    run(w->setEnabled(true));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->lastError(), std::nullopt);
    // Access is taken away behind the writer's back; it notices at the next `refresh`, and the
    // writer stays on throughout.
    health->access = false;
    w->refresh();
    EXPECT_EQ(w->lastError(), StoreAppleHealthWriter::deniedText());
    health->access = true;
    w->refresh();
    EXPECT_EQ(w->lastError(), std::nullopt);

    // The choice is kept: a new writer starts on. No store on this machine: turning on does nothing.
    EXPECT_TRUE(writer()->isEnabled());
    // Stores the off choice first, so that the writer built below starts off.
    run(w->setEnabled(false));
    health->available = false;
    auto none = writer();
    // Returns before access is asked for, and leaves no error: a machine without a health store is
    // not a failure.
    run(none->setEnabled(true));
    EXPECT_FALSE(none->isEnabled());
    EXPECT_FALSE(none->lastError());
}

} // namespace
} // namespace tarvik
