/*
 * Runs the in-memory history against real ride files, because finishing a recording reads its
 * records from disk. The fixture's record() writes a file with one record and then starts the
 * history row that points to it; the tests finish or interrupt that row and check what remains.
 */
#include "ride/recording/InMemoryRideHistory.h"

#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideRecorder.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

class InMemoryRideHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder, so tests don't share ride files; clearing it
        // first removes what a broken-off run left.
        folder = fs::path(::testing::TempDir()) / ("memory-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Starts a recording with a ride file of one record.
    void record(const std::string& id, double startSeconds)
    {
        RideRecorder recorder(folder);
        RecordingRide row;
        row.id = id;
        row.startMilliseconds = static_cast<std::int64_t>(startSeconds * 1000);
        // The file and the row get the same start, and the path from begin() is where
        // finalizeRecording will read.
        row.dataPath = recorder.begin(id, row.startMilliseconds).string();
        RideRecord r;
        r.timestamp = Date::fromUnix(startSeconds + 1);
        r.elapsed = 1;
        recorder.append(r);
        recorder.finalize();
        row.banded = true;
        history.startRecording(row);
    }

    fs::path folder;
    InMemoryRideHistory history;
};

TEST_F(InMemoryRideHistoryTest, FinishingTakesTheRowsFactsAndTheFile)
{
    EXPECT_THROW(history.finalizeRecording("never", RideSummary {}), RidePersistenceError);
    record("a", 36000);
    EXPECT_EQ(history.pendingReviewIDs(), std::set<std::string> {"a"});
    RideSummary s;
    s.startTime = Date::fromUnix(36000);
    history.finalizeRecording("a", s);
    auto ride = history.ride("a");
    ASSERT_TRUE(ride);
    // The summary never sets banded, so the value must come from the row.
    EXPECT_TRUE(ride->summary.banded);
    EXPECT_EQ(ride->records.size(), 1u);
    EXPECT_FALSE(history.dataURL("a"));
    // Finishing leaves the ride waiting for review.
    EXPECT_EQ(history.pendingReviewIDs(), std::set<std::string> {"a"});
    EXPECT_THROW(history.markReal("b"), RidePersistenceError);
}

TEST_F(InMemoryRideHistoryTest, ListsNewestFirstAndForgetsInterruptedRides)
{
    // Neither this order nor the id order (eleven, nine, ten) is newest first, so only sorting by
    // start time passes.
    for (auto [id, hour] : {std::pair {"ten", 10}, {"nine", 9}, {"eleven", 11}}) {
        record(id, hour * 3600.0);
        RideSummary s;
        s.id = id;
        s.startTime = Date::fromUnix(hour * 3600.0);
        history.finalizeRecording(id, s);
    }
    auto listed = history.listSummaries();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].id, "eleven");
    EXPECT_EQ(listed[1].id, "ten");
    EXPECT_EQ(listed[2].id, "nine");

    record("cut", 0);
    history.markInterrupted("cut");
    EXPECT_FALSE(history.pendingReviewIDs().contains("cut"));
    // An interrupted ride is in neither map, so the flag can't be set again.
    history.setPendingReview("cut", true);
    EXPECT_FALSE(history.pendingReviewIDs().contains("cut"));
    EXPECT_TRUE(history.recordingRides().empty());
}

} // namespace
} // namespace tarvik
