#include "ride/analysis/RideTraceSampling.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

RideRecord reading(double elapsed, std::optional<int> watts, std::optional<int> target = std::nullopt)
{
    RideRecord r;
    r.elapsed = elapsed;
    r.sample.powerWatts = watts;
    r.targetWatts = target;
    return r;
}

std::optional<int> power(const TrainerSample& s)
{
    if (s.powerWatts && *s.powerWatts >= 0)
        return s.powerWatts;
    return std::nullopt;
}

std::vector<RideRun> runsOf(const std::vector<RideRecord>& records) { return recordedRuns(records, power); }

TEST(RideTraceSamplingTest, RunsBreakAtMissingReadingsGapsAndBackwardTime)
{
    // A missing second splits the run.
    EXPECT_EQ(runsOf({reading(9, 100), reading(10, std::nullopt), reading(11, 110)}),
              (std::vector<RideRun> {{{9, 100}}, {{11, 110}}}));
    // A gap of 1.4 s stays in the run, one of 1.6 s starts a new one.
    EXPECT_EQ(runsOf({reading(11, 100), reading(12.4, 100), reading(14, 100)}),
              (std::vector<RideRun> {{{11, 100}, {12.4, 100}}, {{14, 100}}}));
    // Readings at one time are averaged; 0 W counts, a negative reading breaks the run.
    EXPECT_EQ(runsOf({reading(30, 200), reading(30, 201), reading(31, 0), reading(32, -5), reading(33, 90)}),
              (std::vector<RideRun> {{{30, 201}, {31, 0}}, {{33, 90}}}));
    // Time going backwards closes the run; an invalid reading at the last point's time keeps it.
    EXPECT_EQ(runsOf({reading(5, 100), reading(5, std::nullopt), reading(6, 100), reading(4, 100)}),
              (std::vector<RideRun> {{{5, 100}, {6, 100}}, {{4, 100}}}));
}

TEST(RideTraceSamplingTest, DamagedTimesAreNoReadings)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(runsOf({reading(1, 100), reading(nan, 100), reading(2, 110)}), (std::vector<RideRun> {{{1, 100}, {2, 110}}}));
    // Bucketing ends even on points whose time is not a number.
    const std::vector<RideChartPoint> points {{0, 1}, {nan, 2}, {nan, 3}, {5, 4}};
    EXPECT_EQ(chartBuckets(points, 2).size(), 4u);
}

TEST(RideTraceSamplingTest, HeartRateOfZeroIsNoReading)
{
    RideRecord zero;
    zero.elapsed = 1;
    zero.sample.heartRateBPM = 0;
    RideRecord beat;
    beat.elapsed = 2;
    beat.sample.heartRateBPM = 120;
    const auto runs = recordedRuns(std::vector<RideRecord> {zero, beat}, [](const TrainerSample& s) -> std::optional<int> {
        if (s.heartRateBPM && *s.heartRateBPM > 0)
            return s.heartRateBPM;
        return std::nullopt;
    });
    EXPECT_EQ(runs, (std::vector<RideRun> {{{2, 120}}}));
}

TEST(RideTraceSamplingTest, BucketsKeepTheFirstAndLastTimes)
{
    const std::vector<RideChartPoint> two {{0, 1}, {1, 2}};
    EXPECT_EQ(chartBuckets(two, 10), two);
    const std::vector<RideChartPoint> three {{0, 1}, {1, 2}, {2, 3}};
    EXPECT_EQ(chartBuckets(three, 0), three);

    // Buckets of 5 s: 1 and 2 s, then 5, 6 and 9 s.
    const std::vector<RideChartPoint> points {{1, 100}, {2, 200}, {5, 300}, {6, 500}, {9, 10}};
    EXPECT_EQ(chartBuckets(points, 5), (std::vector<RideChartPoint> {{1, 150}, {9, 270}}));
}

TEST(RideTraceSamplingTest, TargetsComeFromTheNearestRecordWithinThreeSeconds)
{
    EXPECT_TRUE(recordedTargets({}, 120).empty());
    EXPECT_TRUE(recordedTargets({reading(0, 100, 200)}, 120).empty());
    EXPECT_TRUE(recordedTargets({reading(10, 100, 200)}, 0).empty());

    // Two slices of a 20 s ride: centres at 5 s and 15 s.
    const std::vector<RideRecord> ride {reading(4, 1, 100), reading(6, 1, 150), reading(20, 1, 300)};
    // 5 s is as far from 4 s as from 6 s: the earlier record wins. 15 s is 5 s from 20 s: none.
    EXPECT_EQ(recordedTargets(ride, 2), (std::vector<std::optional<double>> {100.0, std::nullopt}));
    // A nearest record without a target gives none.
    EXPECT_EQ(recordedTargets({reading(1, 1), reading(2, 1)}, 1), (std::vector<std::optional<double>> {std::nullopt}));
}

} // namespace
} // namespace tarvik
