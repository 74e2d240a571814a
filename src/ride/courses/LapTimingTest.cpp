#include "ride/courses/LapTiming.h"

#include "ride/courses/testing/FakeRideRecord.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using namespace fakeride;

// Records one per second along the given distances.
std::vector<FakeRecord> along(const std::vector<double>& distances)
{
    std::vector<FakeRecord> records;
    for (double d : distances)
        records.push_back({{}, FakeCourseSample {d}});
    return records;
}

std::vector<double> steady(int count, double speed, double from = 0)
{
    std::vector<double> distances;
    for (int i = 0; i < count; ++i)
        distances.push_back(from + speed * i);
    return distances;
}

TEST(LapTimingTest, TheFastestCompleteLapOfALoop)
{
    // Lap 0 at 10 m/s, then 20 m/s: 4,500 m in all, so laps 0 and 1 are compared.
    auto distances = steady(200, 10);
    const auto faster = steady(126, 20, 2000);
    distances.insert(distances.end(), faster.begin(), faster.end());
    const auto records = along(distances);
    EXPECT_DOUBLE_EQ(LapTiming::fastest(records, course(2000, true)).value(), 100);
    // Less than one lap ridden: nothing to compare.
    EXPECT_EQ(LapTiming::fastest(along(steady(150, 10)), course(2000, true)), std::nullopt);
}

TEST(LapTimingTest, ARideMayBeginUpTo20MetresPastTheLine)
{
    // 10 m past the line: lap 0 runs from the first record to the crossing at 199.
    EXPECT_DOUBLE_EQ(LapTiming::fastest(along(steady(300, 10, 10)), course(2000, true)).value(), 199);
    // 30 m past it: lap 0 is not timed; lap 1 is the only complete lap.
    // Lap 1 runs from the crossing at 197 to the one at 594.
    auto late = steady(200, 10, 30);
    const auto slower = steady(400, 5, 2030);
    late.insert(late.end(), slower.begin(), slower.end());
    EXPECT_DOUBLE_EQ(LapTiming::fastest(along(late), course(2000, true)).value(), 397);
}

TEST(LapTimingTest, ACourseThatIsNotALoopIsOneLapFromStartToFinish)
{
    EXPECT_DOUBLE_EQ(LapTiming::fastest(along(steady(400, 10)), course(3000, false)).value(), 300);
    EXPECT_EQ(LapTiming::fastest(along(steady(200, 10)), course(3000, false)), std::nullopt);
}

TEST(LapTimingTest, OnlyRecordsAfterThePlacementJumpCount)
{
    // A fast lap, then placed back on the line and a slower one.
    auto distances = steady(101, 20);
    const auto again = steady(260, 10);
    distances.insert(distances.end(), again.begin(), again.end());
    EXPECT_DOUBLE_EQ(LapTiming::fastest(along(distances), course(2000, false)).value(), 200);
}

TEST(LapTimingTest, NoLapWithoutCourseSamples)
{
    auto records = along(steady(400, 10));
    records.back().route.reset();
    EXPECT_EQ(LapTiming::fastest(records, course(2000, true)), std::nullopt);
    EXPECT_EQ(LapTiming::fastest(std::vector<FakeRecord> {}, course(2000, true)), std::nullopt);
    EXPECT_EQ(LapTiming::fastest(along(steady(400, 10)), course(0, true)), std::nullopt);
}

} // namespace
} // namespace tarvik
