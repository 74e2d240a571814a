/*
 * Runs the outbox against an in-memory history and three fake targets that append what they are
 * asked to do to one shared list, so the order across targets can be compared as a whole. The
 * fixture stores a real and a simulated ride, both waiting for review; a test then commits or
 * sends one and reads the list and the review marks. The fakes' coroutines finish without
 * suspending, so a started sending pass has left its entries by the time commit or send returns,
 * and no test waits for it.
 */
#include "ride/recording/outbox/RideOutbox.h"

#include "foundation/qt/testing/TestApplication.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RidePersistenceError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using Calls = std::vector<std::string>;

struct FakeIntervals final : RideUploadCoordinating {
    explicit FakeIntervals(Calls& calls) : calls(calls) {}
    Calls& calls;
    bool refuses = false;
    bool isConnected() const override { return true; }
    void enqueue(const std::string& id) override
    {
        // Throws before the call is noted, so a refused ride leaves no entry in the list.
        if (refuses)
            throw MessageError("queue full");
        calls.push_back("intervals " + id);
    }
    QCoro::Task<> retryPending(RideSendRun run) override
    {
        // The run kind is part of the entry, so the expected list also checks that the outbox's
        // pass asks for an immediate run.
        calls.push_back(run == RideSendRun::immediate ? "intervals send immediate" : "intervals send periodic");
        co_return;
    }
    QCoro::Task<> upload(std::string id) override
    {
        calls.push_back("intervals upload " + id);
        co_return;
    }
};

struct FakeAccount final : RideAccountSync {
    explicit FakeAccount(Calls& calls) : calls(calls) {}
    Calls& calls;
    bool isSignedIn() const override { return true; }
    std::optional<bool> stravaConnected() const override { return std::nullopt; }
    void enqueue(const std::string& id, const std::optional<std::string>& course) override
    {
        // A course would show as a third word; the outbox passes none, so ride "real" gives just
        // "account real".
        calls.push_back("account " + id + (course ? " " + *course : ""));
    }
    QCoro::Task<> retryPending() override
    {
        calls.push_back("account send");
        co_return;
    }
};

struct FakeHealth final : AppleHealthWriter {
    explicit FakeHealth(Calls& calls) : calls(calls) {}
    Calls& calls;
    void enqueue(const std::string& id) override { calls.push_back("health " + id); }
    QCoro::Task<> retryPending() override
    {
        calls.push_back("health send");
        co_return;
    }
};

class RideOutboxTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        outbox.history = history;
        outbox.velmora = account;
        outbox.intervals = intervals;
        outbox.health = health;
        ride("real", false);
        ride("sim", true);
    }

    void ride(const std::string& id, bool simulated)
    {
        RecordingRide row;
        row.id = id;
        row.isSimulation = simulated;
        history->startRecording(row);
        // Both rides start with the mark set, so a test can tell a cleared mark from one that was
        // never there.
        history->setPendingReview(id, true);
    }

    // Declared before the fakes, which keep references to it: members are built in this order and
    // destroyed in reverse.
    Calls calls;
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>(calls);
    std::shared_ptr<FakeIntervals> intervals = std::make_shared<FakeIntervals>(calls);
    std::shared_ptr<FakeHealth> health = std::make_shared<FakeHealth>(calls);
    RideOutbox outbox;
};

TEST_F(RideOutboxTest, CommitQueuesEveryTargetInOrderClearsTheReviewAndSends)
{
    outbox.commit("real");
    // The three enqueues come before the pass. The health writer's pass is started first and does
    // not suspend here, so its send is noted ahead of the account's, with Intervals last.
    EXPECT_EQ(calls, (Calls {"intervals real", "account real", "health real", "health send", "account send",
                             "intervals send immediate"}));
    EXPECT_FALSE(history->pendingReviewIDs().contains("real"));
    EXPECT_TRUE(history->pendingReviewIDs().contains("sim"));
}

TEST_F(RideOutboxTest, ASimulatedRideGoesNowhereButLeavesReview)
{
    outbox.commit("sim");
    EXPECT_TRUE(calls.empty());
    // commit clears the mark before it returns early for a simulated ride.
    EXPECT_FALSE(history->pendingReviewIDs().contains("sim"));
}

TEST_F(RideOutboxTest, WithoutAccountAndIntervalsOnlyHealthGetsTheRideAndAPassStillRuns)
{
    outbox.velmora.reset();
    outbox.intervals.reset();
    outbox.commit("real");
    EXPECT_EQ(calls, (Calls {"health real", "health send"}));
}

TEST_F(RideOutboxTest, ARefusingQueueStopsTheCommitAndKeepsTheReview)
{
    intervals->refuses = true;
    try {
        outbox.commit("real");
        FAIL() << "expected NotQueued";
    } catch (const RideOutbox::NotQueued& error) {
        EXPECT_EQ(error.description(), "queue full");
        EXPECT_THROW(std::rethrow_exception(error.underlying), MessageError);
    }
    // Intervals is asked first, so its refusal leaves the account and health queues unasked and no
    // pass starts.
    EXPECT_TRUE(calls.empty());
    // commit had already cleared the mark; this sees it put back after the refusal.
    EXPECT_TRUE(history->pendingReviewIDs().contains("real"));
}

TEST_F(RideOutboxTest, CommitWithoutHistoryFailsBeforeAnyTarget)
{
    outbox.history.reset();
    try {
        outbox.commit("real");
        FAIL() << "expected a persistence error";
    } catch (const RidePersistenceError& error) {
        EXPECT_EQ(error, RidePersistenceError::database("Ride storage is unavailable"));
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(RideOutboxTest, SendSkipsSimulatedRidesAndLeavesTheReviewMark)
{
    outbox.send("sim");
    EXPECT_TRUE(calls.empty());
    outbox.send("real");
    EXPECT_EQ(calls.front(), "intervals real");
    EXPECT_TRUE(history->pendingReviewIDs().contains("real"));
}

TEST_F(RideOutboxTest, SendWithoutHistoryQueuesWithoutTheSimulationCheck)
{
    outbox.history.reset();
    outbox.send("sim");
    // The history that knew this ride as simulated is gone, so it is queued like a real one.
    EXPECT_EQ(calls.front(), "intervals sim");
}

} // namespace
} // namespace tarvik
