/*
 * Pins down what a holder of a share sees: rows appended later show up in it, while rows assigned
 * to the log go to another list. Records are compared whole, so a change to any field would fail
 * the tests.
 */
#include "ride/engine/RideRecordLog.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

RideRecord second(double elapsed, int watts)
{
    RideRecord r;
    r.elapsed = elapsed;
    r.sample.powerWatts = watts;
    return r;
}

TEST(RideRecordLog, AShareSeesTheRowsAppendedToItsList)
{
    RideRecordLog log;
    EXPECT_TRUE(log.empty());
    log.push_back(second(1, 100));
    const auto share = log.share();
    log.push_back(second(2, 200));
    // The same address proves that no copy was made, which is why a share taken at one row now has
    // two.
    EXPECT_EQ(share.get(), &log.rows());
    ASSERT_EQ(share->size(), 2u);
    EXPECT_EQ((*share)[0], second(1, 100));
    EXPECT_EQ(log.back(), second(2, 200));
}

TEST(RideRecordLog, NewRowsStartANewListAndAnEarlierShareKeepsItsRows)
{
    RideRecordLog log;
    log.push_back(second(1, 100));
    log.push_back(second(2, 200));
    const auto earlier = log.share();
    log = std::vector<RideRecord> {second(1, 300)};
    log.push_back(second(2, 310));
    EXPECT_EQ(*earlier, (std::vector<RideRecord> {second(1, 100), second(2, 200)}));
    EXPECT_EQ(log.rows(), (std::vector<RideRecord> {second(1, 300), second(2, 310)}));
    // Compares the pointers, not the rows.
    EXPECT_NE(log.share(), earlier);
}

} // namespace
} // namespace tarvik
