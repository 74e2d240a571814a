/*
 * Checks the bridging, smoothing and maximum of the power trace, and the slices and buckets of the
 * mini trace built on it. The helpers place readings one second apart, so indexes double as
 * seconds and the expected values can be worked out by hand.
 */
#include "ride/analysis/RidePowerTrace.h"

#include "ride/analysis/RideMiniTrace.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Run = std::vector<RidePowerTrace::Point>;

// Builds the input for bridgingDips directly, with the first point at 0 s.
Run evenRun(const std::vector<int>& watts)
{
    Run run;
    for (std::size_t i = 0; i < watts.size(); ++i)
        run.push_back({double(i), watts[i]});
    return run;
}

std::vector<int> wattsOf(const Run& run)
{
    std::vector<int> watts;
    for (const auto& p : run)
        watts.push_back(p.watts);
    return watts;
}

// An empty optional stands for a record without a power reading. start shifts all the times, which
// the mini trace test uses to end on a round duration.
std::vector<RideRecord> ride(const std::vector<std::optional<int>>& watts, double start = 0)
{
    std::vector<RideRecord> records;
    for (std::size_t i = 0; i < watts.size(); ++i) {
        RideRecord r;
        r.elapsed = start + double(i);
        r.sample.powerWatts = watts[i];
        records.push_back(r);
    }
    return records;
}

TEST(RidePowerTraceTest, BridgesShortDipsOnly)
{
    struct Case {
        const char* what;
        std::vector<int> in;
        std::vector<int> out;
    };
    // The cases sit on the limits of the rule. Five low points put the recovery 6 s after the
    // reading before the dip, which is still bridged; six make it 7 s. A start of 40 W is under
    // the 50 W floor, and 100 after 200 is not below half.
    const Case cases[] {
        {"a two-point dip", {200, 50, 60, 210}, {200, 203, 207, 210}},
        {"five points, recovery 6 s after", {200, 10, 10, 10, 10, 10, 200}, {200, 200, 200, 200, 200, 200, 200}},
        {"six points are kept", {200, 10, 10, 10, 10, 10, 10, 200}, {200, 10, 10, 10, 10, 10, 10, 200}},
        {"after 40 W", {40, 10, 40}, {40, 10, 40}},
        {"exactly half is no dip", {200, 100, 200}, {200, 100, 200}},
        {"to the end of the run", {200, 10, 10}, {200, 10, 10}},
        {"two points", {200, 10}, {200, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wattsOf(RidePowerTrace::bridgingDips(evenRun(c.in))), c.out) << c.what;
}

TEST(RidePowerTraceTest, SmoothsBridgedRunsAndKeepsTheRawMaximum)
{
    // The bridged run is 200, 203, 207, 210. The outer points average three values, 203.3 and
    // 206.7, while the two inner ones average all four, 205.
    const RidePowerTrace trace(ride({200, 50, 60, 210}));
    ASSERT_EQ(trace.runs.size(), 1u);
    EXPECT_EQ(wattsOf(trace.runs[0]), (std::vector<int> {203, 205, 205, 207}));
    EXPECT_EQ(trace.maximumWatts, 210);

    // The missing reading splits the ride in two. The second run has only two points and so stays
    // unsmoothed; a mean would have made both 110.
    const RidePowerTrace shortRuns(ride({300, std::nullopt, 100, 120}));
    ASSERT_EQ(shortRuns.runs.size(), 2u);
    EXPECT_EQ(wattsOf(shortRuns.runs[1]), (std::vector<int> {100, 120}));

    // Neither ride has a usable reading: one has none at all, and the other's only one is
    // negative, so the maximum is clamped to 0.
    EXPECT_EQ(RidePowerTrace(ride({std::nullopt, std::nullopt})).maximumWatts, 0);
    EXPECT_EQ(RidePowerTrace(ride({-20})).maximumWatts, 0);
}

TEST(RideMiniTraceTest, SlicesBucketsAndPeak)
{
    // With no records the duration falls back to 1, so it can still be divided by.
    const RideMiniTrace none(std::vector<RideRecord> {});
    EXPECT_EQ(none.duration, 1);
    EXPECT_TRUE(none.targets.empty());
    EXPECT_TRUE(none.power.empty());
    EXPECT_EQ(none.peak, 0);

    // One hour at 200 W with a 250 W target: 120 slices, one bucket per 30 s.
    auto records = ride(std::vector<std::optional<int>>(3600, 200), 1);
    // Starting at 1 s puts the last of the 3600 records at 3600 s, which makes the duration
    // exactly one hour and each bucket 30 s.
    for (auto& r : records)
        r.targetWatts = 250;
    const RideMiniTrace trace(records);
    EXPECT_EQ(trace.duration, 3600);
    ASSERT_EQ(trace.targets.size(), 120u);
    EXPECT_EQ(trace.targets.front(), 250.0);
    ASSERT_EQ(trace.power.size(), 1u);
    EXPECT_EQ(trace.power[0].size(), 121u); // 1..29 s, then 120 buckets of 30 s, the last of one point
    // The first bucket takes the time of its first point, 1 s, and not the start of its interval.
    EXPECT_DOUBLE_EQ(trace.power[0].front().time, 1.0 / 3600);
    // The record at 3600 s begins a bucket of its own, so the line reaches the right edge.
    EXPECT_DOUBLE_EQ(trace.power[0].back().time, 1.0);
    EXPECT_EQ(trace.power[0][5].watts, 200);
    // The target lies above the power here, so the peak comes from it.
    EXPECT_EQ(trace.peak, 250);
}

} // namespace
} // namespace tarvik
