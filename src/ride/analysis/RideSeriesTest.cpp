#include "ride/analysis/RideSeries.h"

#include "foundation/Json.h"
#include "ride/analysis/RideAnalysis.h"
#include "ride/analysis/RideRangeStats.h"
#include "ride/analysis/testing/RideTestRides.h"
#include "training/TrainingZoneSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik {
namespace {

using namespace test_rides;
using Series = std::vector<std::optional<double>>;

TEST(RideSeriesTest, RideWithoutPowerHasNoCurveNoPowerFiguresAndNoScatter)
{
    const auto r = ride({{300, {.bpm = 120, .cadence = 90}}});
    EXPECT_TRUE(RideSeries::powerCurve(r).empty());
    EXPECT_TRUE(RideSeries::scatter(r, 5).empty());
    const RideRangeStats stats(r, 0, 300);
    EXPECT_EQ(stats.seconds, 300);
    EXPECT_FALSE(stats.averagePowerWatts);
    EXPECT_FALSE(stats.normalizedPowerWatts);
    EXPECT_FALSE(stats.maxPowerWatts);
    EXPECT_FALSE(stats.energyKilojoules);
    EXPECT_FALSE(stats.decoupling);
    EXPECT_EQ(stats.averageHeartRateBPM, 120.0);
    EXPECT_TRUE(RideSeries::powerCurve({}).empty());
}

TEST(RideSeriesTest, PowerCurveWorkedCases)
{
    const auto curve = RideSeries::powerCurve(powers({10, 0, 10}));
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_EQ(curve[0], (RideCurvePoint {1, 10}));
    EXPECT_EQ(curve[1].seconds, 2);
    EXPECT_NEAR(curve[1].watts, 5, 1e-12); // not lifted to the 3-s value
    EXPECT_NEAR(curve[2].watts, 20.0 / 3, 1e-12);

    const auto hundred = RideSeries::powerCurve(ride({{100, {.watts = 200}}}));
    ASSERT_EQ(hundred.size(), 12u);
    EXPECT_EQ(hundred.front().seconds, 1);
    EXPECT_EQ(hundred.back().seconds, 90);

    // Absent power counts as 0 inside the windows.
    const auto gaps = RideSeries::powerCurve(powers({100, std::nullopt, 100}));
    EXPECT_NEAR(gaps[2].watts, 200.0 / 3, 1e-12);
}

TEST(RideSeriesTest, EachCurvePointIsTheBestWindowOfItsDuration)
{
    // Four hours at 200 W with a 1-s kick of 600 W every ten minutes: a ten-minute window holds
    // one kick, a twelve-minute one two, so the longer window reads higher than the shorter.
    std::vector<int> plain(4 * 3600, 200);
    for (std::size_t i = 0; i < plain.size(); i += 600)
        plain[i] = 800;
    const auto curve = RideSeries::powerCurve(powers({plain.begin(), plain.end()}));
    ASSERT_EQ(curve.size(), RideSeries::curveDurations.size());
    for (const auto& point : curve) {
        // A plain sliding sum, as the peak efforts take it.
        EXPECT_NEAR(point.watts, RideSeries::bestWindow(plain, point.seconds).watts, 1e-9) << point.seconds << " s";
    }
    const auto at = [&](int seconds) {
        return std::find_if(curve.begin(), curve.end(), [&](const RideCurvePoint& p) { return p.seconds == seconds; })->watts;
    };
    EXPECT_NEAR(at(600), 200 + 600.0 / 600, 1e-9);
    EXPECT_NEAR(at(720), 200 + 1200.0 / 720, 1e-9);
}

TEST(RideSeriesTest, BestWindowKeepsTheEarliestOfEqualWindows)
{
    EXPECT_EQ(RideSeries::bestWindow({1, 5, 1, 5, 1}, 2), (RideBestWindow {0, 3}));
    EXPECT_EQ(RideSeries::bestWindow({1, 5, 9, 5, 9}, 2), (RideBestWindow {1, 7}));
    EXPECT_EQ(RideSeries::bestWindow({100, 200}, 3), (RideBestWindow {0, 0}));
    EXPECT_EQ(RideSeries::bestWindow({100, 200}, 0), (RideBestWindow {0, 0}));
    EXPECT_EQ(RideSeries::bestWindow({100, 200}, -1), (RideBestWindow {0, 0}));
}

TEST(RideSeriesTest, SmoothingIsACentredMeanOfPresentValues)
{
    const Series series {10, std::nullopt, 30, 40, 50};
    EXPECT_EQ(RideSeries::smoothed(series, 1), series);
    EXPECT_EQ(RideSeries::smoothed({}, 5), Series {});
    // Window 3 at index 0 covers [0, 2), at 2 covers [1, 4) (present 30, 40), at 4 covers [3, 5).
    EXPECT_EQ(RideSeries::smoothed(series, 3), (Series {10, std::nullopt, 35, 40, 45}));
    // An even window reaches one second further back: window 2 at k covers [k - 1, k + 1).
    EXPECT_EQ(RideSeries::smoothed(series, 2), (Series {10, std::nullopt, 30, 35, 45}));
}

TEST(RideSeriesTest, SpanCutsTheTailsOfTheSortedValues)
{
    EXPECT_FALSE(RideSeries::span({}, 0.005));
    EXPECT_EQ(RideSeries::span({7}, 0.005), (std::pair {7.0, 7.0}));
    std::vector<double> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(999 - i);
    EXPECT_EQ(RideSeries::span(values, 0.005), (std::pair {5.0, 994.0}));
    // A tail at or above one half stays inside the list.
    EXPECT_EQ(RideSeries::span({1, 2, 3, 4}, 0.7), (std::pair {2.0, 3.0}));
}

TEST(RideSeriesTest, ScatterAveragesFullWindowsOnly)
{
    auto r = ride({{5, {.watts = 100, .bpm = 120}}, {5, {.watts = 200}}, {3, {.watts = 300, .bpm = 150}}});
    r[1].sample.heartRateBPM.reset();
    r[2].sample.heartRateBPM = 130;
    const auto dots = RideSeries::scatter(r, 5);
    ASSERT_EQ(dots.size(), 1u); // the second window has no heart rate, the tail is short
    EXPECT_EQ(dots[0].second, 0);
    EXPECT_EQ(dots[0].watts, 100);
    EXPECT_EQ(dots[0].bpm, 122.5); // 120, 130, 120, 120 over their own count
    EXPECT_TRUE(RideSeries::scatter(r, 0).empty());
}

TEST(RideSeriesTest, ZoneRunsBridgeGapsOfTenSeconds)
{
    TrainingZoneSet zones;
    zones.upperBounds = {100, 200};
    const auto runsOf = [&](int gap, std::optional<int> between) {
        const auto r = ride({{5, {.watts = 150}}, {gap, {.watts = between}}, {5, {.watts = 150}}});
        return RideSeries::zoneRuns(r, zones, 1, false);
    };
    EXPECT_EQ(runsOf(10, 50), (std::vector<RideSecondRange> {{0, 20}}));
    EXPECT_EQ(runsOf(11, 50), (std::vector<RideSecondRange> {{0, 5}, {16, 21}}));
    // A missing reading breaks a run; 200 W is still zone 1 (bound + 0.5), 201 W the top zone.
    const auto r = powers({150, std::nullopt, 200, 201, 500});
    EXPECT_EQ(RideSeries::zoneRuns(r, zones, 1, false), (std::vector<RideSecondRange> {{0, 3}}));
    EXPECT_EQ(RideSeries::zoneRuns(r, zones, 2, false), (std::vector<RideSecondRange> {{3, 5}}));
    EXPECT_TRUE(RideSeries::zoneRuns(r, zones, 1, true).empty());
}

TEST(RideSeriesTest, CadenceBelowOneRPMIsAbsent)
{
    const auto r = ride({{1, {.cadence = 0}}, {1, {.cadence = 0.5}}, {1, {.cadence = 90}}, {1, {.cadence = std::numeric_limits<double>::quiet_NaN()}}});
    EXPECT_EQ(RideSeries::cadence(r), (Series {std::nullopt, std::nullopt, 90.0, std::nullopt}));
    EXPECT_EQ(RideRangeStats(r, 0, 4).averageCadenceRPM, 90.0);
}

TEST(RideRangeStatsTest, RangesAreClamped)
{
    const auto r = ride({{10, {.watts = 200, .bpm = 140, .cadence = 90}}});
    const RideRangeStats beyond(r, 5, 50);
    EXPECT_EQ(beyond.seconds, 5);
    EXPECT_EQ(beyond.averagePowerWatts, 200.0);
    EXPECT_EQ(beyond.maxPowerWatts, 200);
    EXPECT_EQ(beyond.energyKilojoules, 1.0);
    EXPECT_EQ(RideRangeStats(r, -20, 3).seconds, 3);
    EXPECT_EQ(RideRangeStats(r, 8, 4), RideRangeStats {}); // empty: everything absent
    EXPECT_EQ(RideRangeStats(r, 20, 30).seconds, 0);
    EXPECT_EQ(RideRangeStats({}, 0, 10), RideRangeStats {});
}

TEST(RideRangeStatsTest, DecouplingNeedsTwoSteadyMinutes)
{
    // Steady power, heart rate rising from 140 to 147 in the second half: EF falls by 7/147.
    const auto steady = [](int seconds) { return ride({{seconds / 2, {.watts = 200, .bpm = 140}}, {seconds - seconds / 2, {.watts = 200, .bpm = 147}}}); };
    EXPECT_FALSE(RideRangeStats(steady(119), 0, 119).decoupling);
    const auto d = RideRangeStats(steady(120), 0, 120).decoupling;
    ASSERT_TRUE(d);
    EXPECT_NEAR(*d, (200.0 / 140 - 200.0 / 147) / (200.0 / 140) * 100, 1e-9);

    // Uneven power: NP over average above 1.05 gives none.
    std::vector<RideRecord> uneven;
    for (int block = 0; block < 4; ++block) {
        hold(uneven, 30, {.watts = 400, .bpm = 150});
        hold(uneven, 30, {.watts = 100, .bpm = 150});
    }
    const auto np = *RideRangeStats(uneven, 0, 240).normalizedPowerWatts;
    ASSERT_GT(np / 250.0, 1.05);
    EXPECT_FALSE(RideRangeStats(uneven, 0, 240).decoupling);
    // Without heart rate in the second half there is none either.
    EXPECT_FALSE(RideRangeStats(ride({{60, {.watts = 200, .bpm = 140}}, {60, {.watts = 200}}}), 0, 120).decoupling);
}

TEST(RideRangeStatsTest, NormalizedPowerStartsItsWindowAtTheRange)
{
    // A hard minute before the range leaves nothing in the range's window.
    const auto r = ride({{60, {.watts = 400}}, {60, {.watts = 100}}});
    EXPECT_EQ(RideRangeStats(r, 60, 120).normalizedPowerWatts, 100.0);
    // Seconds without power inside the range are gaps, not zeros.
    EXPECT_EQ(RideRangeStats(powers({200, std::nullopt, 200}), 0, 3).normalizedPowerWatts, 200.0);
    EXPECT_FALSE(RideRangeStats(powers({std::nullopt, std::nullopt}), 0, 2).normalizedPowerWatts);
}

TEST(RideRangeStatsTest, EfficiencyCountsEachMeanOverItsOwnValues)
{
    const auto r = ride({{1, {.watts = 200, .bpm = 100}}, {1, {.watts = 100}}, {1, {.bpm = 0}}});
    EXPECT_EQ(RideRangeStats::efficiency(r), 150.0 / 50.0);
    EXPECT_FALSE(RideRangeStats::efficiency(ride({{3, {.watts = 200, .bpm = 0}}})));
    EXPECT_FALSE(RideRangeStats::efficiency(ride({{3, {.watts = 200}}})));
}

TEST(RideCurvePointTest, JsonNeedsBothKeysOfTheirTypes)
{
    const RideCurvePoint point {60, 312.5};
    EXPECT_EQ(json::encode(point.toJson()), R"({"seconds":60,"watts":312.5})");
    EXPECT_EQ(RideCurvePoint::fromJson(json::decode(R"({"seconds":60,"watts":312.5})")), point);
    EXPECT_THROW(RideCurvePoint::fromJson(json::decode(R"({"seconds":60})")), JsonError);
    EXPECT_THROW(RideCurvePoint::fromJson(json::decode(R"({"seconds":"60","watts":1})")), JsonError);
    EXPECT_THROW(RideCurvePoint::fromJson(json::decode(R"({"seconds":1.5,"watts":1})")), JsonError);
}

TEST(RideAnalysisTest, MeansAreAbsentForEmptyLists)
{
    EXPECT_FALSE(RideAnalysis::mean(std::vector<int> {}));
    EXPECT_FALSE(RideAnalysis::mean(std::vector<double> {}));
    EXPECT_EQ(RideAnalysis::mean(std::vector<int> {1, 2}), 1.5);
    EXPECT_EQ(RideAnalysis::mean(std::vector<int> {2147483647, 2147483647}), 2147483647.0);
    EXPECT_EQ(RideAnalysis::mean(std::vector<double> {0.5, 1.0}), 0.75);
}

} // namespace
} // namespace tarvik
