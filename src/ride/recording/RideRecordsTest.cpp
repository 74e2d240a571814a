/*
 * Checks that copies of a ride hold one block of rows until one of them edits, and that the holder
 * reads like the vector it was made from. Sharing is judged by data() pointers and holder counts,
 * not by values, so a needless deep copy fails even though its rows compare equal. The rows come
 * from seconds(), whose elapsed times count up from 1.
 */
#include "ride/recording/RideRecords.h"
#include "ride/recording/RideSummary.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tarvik {
namespace {

std::vector<RideRecord> seconds(int count, int watts = 200)
{
    std::vector<RideRecord> out;
    for (int i = 0; i < count; ++i) {
        RideRecord r;
        r.timestamp = Date(1000.0 + i + 1);
        r.elapsed = i + 1;
        r.sample.powerWatts = watts;
        out.push_back(r);
    }
    return out;
}

TEST(RideRecordsTest, CopiesOfARideHoldItsRowsOnce)
{
    CompletedRide ride;
    ride.records = seconds(3);
    const RideRecord* rows = ride.records.data();
    const CompletedRide page = ride;
    const CompletedRide detail = page;
    EXPECT_TRUE(page.records.sharesWith(ride.records));
    EXPECT_TRUE(detail.records.sharesWith(ride.records));
    EXPECT_EQ(ride.records.holders(), 3);
    // A reader taking a vector reads the held rows themselves.
    const std::vector<RideRecord>& read = detail.records;
    EXPECT_EQ(read.data(), rows);
    EXPECT_EQ(detail, ride);

    // A moved ride hands its rows on; the copy left behind is empty.
    CompletedRide moved = std::move(ride);
    EXPECT_EQ(moved.records.data(), rows);
    // Still 3: the move hands over the pointer, so `moved` takes the place of `ride` beside the
    // two copies.
    EXPECT_EQ(moved.records.holders(), 3);
    EXPECT_TRUE(ride.records.empty());
    EXPECT_EQ(ride.records.holders(), 0);
}

TEST(RideRecordsTest, AnEditChangesOnlyTheHolderThatMadeIt)
{
    RideRecords shown = seconds(3);
    RideRecords edited = shown;
    // edit() finds two holders and copies the rows before the change; push_back() then finds one
    // holder and appends to that same copy.
    edited.edit()[1].sample.powerWatts = 400;
    edited.push_back(seconds(1, 90).front());

    EXPECT_FALSE(edited.sharesWith(shown));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].sample.powerWatts, 200) << "the other holder still shows the rows it had";
    ASSERT_EQ(edited.size(), 4u);
    EXPECT_EQ(edited[1].sample.powerWatts, 400);
    EXPECT_EQ(edited.back().sample.powerWatts, 90);
    EXPECT_NE(edited, shown);
    EXPECT_EQ(shown.holders(), 1);

    // The only holder edits its rows where they are.
    const RideRecord* rows = edited.data();
    // With a holder count of 1 edit() makes no copy, so the pointer taken above stays valid.
    edited.edit()[0].sample.powerWatts = 10;
    EXPECT_EQ(edited.data(), rows);
}

TEST(RideRecordsTest, ReadsAsTheVectorItWasMadeFrom)
{
    const std::vector<RideRecord> given = seconds(4);
    const RideRecords records = given;
    EXPECT_EQ(records.rows(), given);
    EXPECT_EQ(records.size(), 4u);
    EXPECT_EQ(records.front().elapsed, 1);
    EXPECT_EQ(records.back().elapsed, 4);
    EXPECT_EQ(records.at(2).elapsed, 3);
    EXPECT_THROW(static_cast<void>(records.at(4)), std::out_of_range);
    // 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(std::accumulate(records.begin(), records.end(), 0.0, [](double sum, const RideRecord& r) { return sum + r.elapsed; }), 10);
    EXPECT_EQ(records.rbegin()->elapsed, 4);

    const RideRecords none;
    EXPECT_TRUE(none.empty());
    // Both iterators come from the one static empty vector behind none(), which is what makes
    // comparing them valid.
    EXPECT_EQ(none.begin(), none.end());
    EXPECT_EQ(none, RideRecords(std::vector<RideRecord> {}));
    // Equal but not shared: without rows the pointer is null, and sharesWith() asks for a real
    // one.
    EXPECT_FALSE(none.sharesWith(RideRecords {}));
    EXPECT_EQ(RideRecords(seconds(2)), RideRecords(seconds(2))) << "equal rows, held apart";
}

} // namespace
} // namespace tarvik
