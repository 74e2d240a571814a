/*
 * Checks climb timing on made-up rides with one record per step at constant speed, so an expected
 * record index is simply distance divided by speed. Tests then disturb single records, append a
 * second ride or close the course into a loop to reach the cases where a crossing cannot be timed
 * or must be ignored. Crossings are tested directly first, since efforts are built from a foot
 * crossing and a top crossing.
 */
#include "ride/courses/ClimbTiming.h"

#include "ride/courses/testing/FakeRideRecord.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using namespace fakeride;

// Record i lies at `from` + `speed` × i, so at 5 m per step 500 m is reached at record 100. Power,
// heart rate and cadence are constant, which makes their averages known in advance.
std::vector<FakeRecord> riding(int count, double speed, double from = 0)
{
    std::vector<FakeRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back({{200, 150, 90.0}, FakeCourseSample {from + speed * i}});
    return records;
}

Climb climbFrom(double start, double end, double height, int index = 0)
{
    Climb climb;
    climb.index = index;
    climb.startMeters = start;
    climb.endMeters = end;
    climb.startElevation = 100;
    climb.topElevation = 100 + height;
    return climb;
}

TEST(ClimbTimingTest, ASteadyClimbIsTimedFromFootToTop)
{
    const auto records = riding(301, 5);
    const auto efforts = ClimbTiming::efforts(records, course(3000, false), {climbFrom(500, 1000, 50)});
    ASSERT_EQ(efforts.size(), 1u);
    const ClimbEffort& effort = efforts[0];
    EXPECT_EQ(effort.footRecordIndex, 100u);
    EXPECT_EQ(effort.topRecordIndex, 200u);
    EXPECT_DOUBLE_EQ(effort.seconds, 100);
    EXPECT_EQ(effort.lap, 0);
    // 50 m gained in 100 s is 1,800 m per hour.
    EXPECT_EQ(effort.vam(), 1800);
    EXPECT_EQ(effort.averagePowerWatts, 200);
    EXPECT_EQ(effort.averageHeartRateBPM, 150);
    EXPECT_EQ(effort.averageCadenceRPM, 90);
    EXPECT_EQ(effort.key(), "0-0");
}

TEST(ClimbTimingTest, CrossingsAreInterpolatedBetweenRecords)
{
    auto records = riding(200, 5);
    // The two changed distances still fit between 490 and 505, which matters because the binary
    // search needs distances that never decrease. From 498 to 503, 500 m lies two fifths of the
    // way, so the time is 99.4.
    records[99].route->distanceMeters = 498;
    records[100].route->distanceMeters = 503;
    EXPECT_EQ(ClimbTiming::crossing(records, 500, 0), (ClimbTiming::Crossing {100, 99.4}));
    // A record at the distance itself.
    EXPECT_EQ(ClimbTiming::crossing(records, 503, 0), (ClimbTiming::Crossing {100, 100}));
    // Not when the first record at or beyond lies at the search start, or no record gets there.
    EXPECT_EQ(ClimbTiming::crossing(records, 0, 0), std::nullopt);
    // Record 150 already lies at 750 m, so there is no earlier record in the search to interpolate
    // from.
    EXPECT_EQ(ClimbTiming::crossing(records, 600, 150), std::nullopt);
    EXPECT_EQ(ClimbTiming::crossing(records, 5000, 0), std::nullopt);
    // A start at or past the 200 records returns before an iterator is formed from it.
    EXPECT_EQ(ClimbTiming::crossing(records, 500, 200), std::nullopt);
    EXPECT_EQ(ClimbTiming::crossing(records, 500, 1000), std::nullopt);
}

TEST(ClimbTimingTest, ARecordWithoutCourseSampleNextToACrossingLeavesTheClimbUntimed)
{
    auto records = riding(301, 5);
    // The search treats this record as lying before the foot and still lands on record 100, but
    // without a distance at 99 there is nothing to interpolate from.
    records[99].route.reset();
    EXPECT_EQ(ClimbTiming::crossing(records, 500, 0), std::nullopt);
    EXPECT_TRUE(ClimbTiming::efforts(records, course(3000, false), {climbFrom(500, 1000, 50)}).empty());
    auto last = riding(301, 5);
    // The last record must have a course sample, since on a loop its distance decides how many
    // laps are searched.
    last.back().route.reset();
    EXPECT_TRUE(ClimbTiming::efforts(last, course(3000, false), {climbFrom(500, 1000, 50)}).empty());
    // A course length of zero is turned away before it can be used as a divisor for the lap count.
    EXPECT_TRUE(ClimbTiming::efforts(riding(301, 5), course(0, false), {climbFrom(500, 1000, 50)}).empty());
    EXPECT_TRUE(ClimbTiming::efforts(riding(301, 5), course(3000, false), {}).empty());
    EXPECT_TRUE(ClimbTiming::efforts(std::vector<FakeRecord> {}, course(3000, false), {climbFrom(500, 1000, 50)}).empty());
}

TEST(ClimbTimingTest, EveryLapOfALoopIsSearchedAndSortedByTop)
{
    // A 2 km loop ridden for 4,500 m at 10 m/s; the climbs are given out of course order.
    const auto records = riding(451, 10);
    // Within a lap, efforts are collected in this order, with tops at records 180 and 100; sorting
    // by top brings them back into riding order.
    const std::vector<Climb> climbs {climbFrom(1200, 1800, 40, 1), climbFrom(500, 1000, 50, 0)};
    const auto efforts = ClimbTiming::efforts(records, course(2000, true), climbs);
    // Laps 0, 1 and 2 are searched; on lap 2 neither climb is finished.
    ASSERT_EQ(efforts.size(), 4u);
    const std::pair<int, int> order[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}}; // (lap, climb index)
    for (std::size_t i = 0; i < efforts.size(); ++i) {
        EXPECT_EQ(efforts[i].lap, order[i].first) << i;
        EXPECT_EQ(efforts[i].climb.index, order[i].second) << i;
    }
    // On lap 1 the foot lies at 2,000 + 500 m, which is record 250 at 10 m per step.
    EXPECT_EQ(efforts[2].footRecordIndex, 250u);
    EXPECT_EQ(efforts[2].topRecordIndex, 300u);
    EXPECT_EQ(efforts[3].key(), "1-1");
}

TEST(ClimbTimingTest, OnlyRecordsAfterThePlacementJumpCount)
{
    // Up to 1,200 m, then placed back at the start line and ridden again.
    auto records = riding(121, 10);
    const auto again = riding(150, 10);
    // The first ride also covers 500 to 1,000 m, yet yields no effort. The distance falls from
    // 1,200 to 0 at the join, so a binary search over both parts would not have sorted input.
    records.insert(records.end(), again.begin(), again.end());
    const auto efforts = ClimbTiming::efforts(records, course(3000, false), {climbFrom(500, 1000, 50)});
    ASSERT_EQ(efforts.size(), 1u);
    EXPECT_EQ(efforts[0].footRecordIndex, 121u + 50);
    EXPECT_EQ(efforts[0].topRecordIndex, 121u + 100);
}

TEST(ClimbTimingTest, AveragesRoundHalvesAwayFromZero)
{
    auto records = riding(301, 5);
    for (std::size_t i = 100; i <= 200; ++i) {
        records[i].sample.powerWatts = i % 2 == 0 ? 200 : 201;
        records[i].sample.cadenceRPM = i % 2 == 0 ? 89.6 : 90.4;
        // Records 99 and 201 keep their heart rate, so an empty average also shows that averaging
        // stops at the foot and the top.
        records[i].sample.heartRateBPM.reset();
    }
    // 51 even and 50 odd records would not be a half; leave one even one out.
    records[100].sample.powerWatts.reset();
    const auto efforts = ClimbTiming::efforts(records, course(3000, false), {climbFrom(500, 1000, 50)});
    ASSERT_EQ(efforts.size(), 1u);
    EXPECT_EQ(efforts[0].averagePowerWatts, 201); // 200.5
    EXPECT_EQ(efforts[0].averageCadenceRPM, 90);  // each rounds to 90 first
    EXPECT_EQ(efforts[0].averageHeartRateBPM, std::nullopt);
}

TEST(ClimbTimingTest, JustFinishedWithinTheLastRecords)
{
    ClimbEffort effort;
    effort.topRecordIndex = 95;
    // Counts of 100, 103 and 104 put 4, 7 and 8 records after the top at 95; 8 is no longer within
    // 8.
    EXPECT_EQ(ClimbTiming::justFinished({effort}, 100, 8), effort);
    EXPECT_EQ(ClimbTiming::justFinished({effort}, 104, 8), std::nullopt);
    EXPECT_EQ(ClimbTiming::justFinished({effort}, 103, 8), effort);
    EXPECT_EQ(ClimbTiming::justFinished({}, 100, 8), std::nullopt);
}

TEST(ClimbTimingTest, VamNeedsPositiveSeconds)
{
    ClimbEffort effort;
    effort.climb = climbFrom(0, 1000, 100);
    // Zero seconds would otherwise be a divisor.
    effort.seconds = 0;
    EXPECT_EQ(effort.vam(), std::nullopt);
    effort.seconds = 720;
    EXPECT_EQ(effort.vam(), 500);
    // This is 576 s, and 100 m in 576 s is 625 m per hour.
    effort.seconds = 7200 / 12.5; // 625 m/h
    EXPECT_EQ(effort.vam(), 625);
}

} // namespace
} // namespace tarvik
