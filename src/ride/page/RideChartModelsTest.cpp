/*
 * Checks the values the ride page's widgets show: the range strip, step sparkline, histograms, rep
 * chart and power curve. Tests that need a ride turn short spans of constant readings into
 * one-second records, put them in a context, and build the model from it. The expected seconds,
 * labels and zones then follow from the span lengths. A histogram takes its selection at
 * construction or later through select, and both ways fill the same selected counts.
 */
#include "ride/page/RideHistogram.h"
#include "ride/page/RidePowerCurveScale.h"
#include "ride/page/RideRangeStrip.h"
#include "ride/page/RideRepChart.h"
#include "ride/page/RideZoneRows.h"

#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideSeries.h"
#include "ride/analysis/testing/RideTestRides.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test_rides::Second;

// Fills in the power zones and the records and nothing else. Analysis figures and heart-rate zones
// stay unset, so a test that needs them must assign them before it builds a model.
DeskRideContext rideOf(std::vector<RideRecord> records)
{
    DeskRideContext ctx;
    ctx.zones = TrainingZoneSet::power(250, Date(0));
    ctx.ride.records = std::move(records);
    return ctx;
}

TEST(RideRangeStripTest, WholeRideSelectionAndFitting)
{
    auto ctx = rideOf(test_rides::ride({{600, Second {.watts = 240, .bpm = 150, .cadence = 90}}}));
    // The averages are set by hand to match the records, as nothing here runs the analysis.
    ctx.analysis.averagePowerWatts = 240;
    ctx.analysis.maxHeartRateBPM = 150;
    ctx.analysis.averageCadenceRPM = 90;
    const RideRangeStrip whole(ctx, std::nullopt, true);
    EXPECT_EQ(whole.eyebrow, "Whole ride");
    EXPECT_EQ(whole.title, "Click or drag");
    EXPECT_EQ(whole.span, "0:00 \u2013 10:00");
    EXPECT_EQ(whole.cells.size(), 9u);
    // The nine cells are cut to what the width holds: five at 600 points, four at 400.
    const auto fit = whole.shown(600);
    ASSERT_EQ(fit.size(), 5u);
    EXPECT_EQ(fit[4].title, "Cadence");
    EXPECT_EQ(whole.shown(400).size(), 4u);

    RidePageSelection work {RidePageSelection::Kind::step, {0, 300}, std::string("Interval 1"), 250};
    const RideRangeStrip onTarget(ctx, work, true);
    EXPECT_EQ(onTarget.cells[2].title, "Of target");
    // 240 W against a target of 250 is 96 %, close enough for the ok ink. Against 261 it is just
    // under 92 %, which turns it to the warning ink.
    EXPECT_EQ(onTarget.cells[2].value, "96");
    EXPECT_EQ(onTarget.cells[2].ink, RidePageInk::of(RidePageInk::Role::ok));
    work.targetWatts = 261;
    EXPECT_EQ(RideRangeStrip(ctx, work, true).cells[2].ink, RidePageInk::of(RidePageInk::Role::warning));
    const RideRangeStrip dragged(ctx, RidePageSelection {RidePageSelection::Kind::range, {10, 20}, std::nullopt, std::nullopt}, false);
    EXPECT_EQ(dragged.title, "Custom range");
    EXPECT_EQ(dragged.cells[1].title, "Avg power");
}

TEST(RideRangeStripTest, StepSparkLeavesRoomForTheTarget)
{
    const auto records = test_rides::ride({{10, Second {.watts = 200}}});
    RideStep s;
    s.start = 0;
    s.end = 10;
    auto spark = RideStepSpark::make(records, s);
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->floor, 0);
    EXPECT_EQ(spark->top, 200);
    s.targetFromWatts = 250;
    // A spark does not follow later changes to the step, so it is made again after each one. With
    // a target of 250 the axis moves from 0 to 200 up to 200 to 270, which puts the target line
    // inside the plot.
    spark = RideStepSpark::make(records, s);
    EXPECT_DOUBLE_EQ(spark->floor, 200);
    EXPECT_DOUBLE_EQ(spark->top, 270);
    s.end = 1;
    // One sample has no distance to spread over the width, so its point must land at the left
    // edge.
    const auto one = RideStepSpark::make(records, s)->points(100, 50);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].x, 0);
    // The records end at second 10, so this step has no samples and no spark.
    s.start = 20;
    s.end = 30;
    EXPECT_FALSE(RideStepSpark::make(records, s));
}

TEST(RideHistogramTest, BinsSpanSelectionAndRuns)
{
    std::vector<std::optional<double>> series;
    for (int i = 0; i < 100; ++i)
        series.push_back(200.0 + (i % 31));
    const auto ctx = rideOf({});
    RideHistogram h(ctx, RideWidgetKind::powerDistribution, series, std::nullopt);
    EXPECT_EQ(h.floor, 150);
    // Bins are 10 W wide and start at 150, so 13 of them reach 280 and hold the values 200 to 230
    // with room on both sides.
    EXPECT_EQ(h.bins, 13);
    EXPECT_FALSE(h.part);
    h.select(RideSecondRange {0, 10});
    ASSERT_TRUE(h.part);
    // The end of a range is exclusive: 0 to 10 counts ten seconds, with the values 200 to 209.
    EXPECT_EQ(h.part->at(5), 10); // 200..209
    RideChartPlot plot {0, 0, 130, 100};
    EXPECT_EQ(h.bin(5, plot), std::nullopt); // an empty bin is not hoverable
    EXPECT_EQ(h.bin(55, plot), std::optional<int>(5));
    EXPECT_EQ(h.range(5), "200\u2013209 W");

    const RideHistogram empty(ctx, RideWidgetKind::heartRateDistribution, {}, std::nullopt);
    // With no readings the chart still gets a base, its bins and a minute axis, so it can be drawn
    // empty.
    EXPECT_EQ(empty.floor, 0);
    EXPECT_EQ(empty.bins, 13);
    const auto y = empty.yTicks(plot);
    EXPECT_EQ(y[0].label, "1m");
    EXPECT_EQ(y[2].label, "3m");

    std::vector<std::optional<double>> runs(40, 100.0);
    for (int i : {5, 6, 15, 16, 30})
        runs[static_cast<std::size_t>(i)] = 205.0;
    const RideHistogram r(ctx, RideWidgetKind::powerDistribution, runs, std::nullopt);
    const int bin = (200 - r.floor) / 10;
    // Each run ends one past its last second. The eight seconds from 7 to 15 are too long a pause
    // to bridge.
    EXPECT_EQ(r.runs(bin), (std::vector<RideSecondRange> {{5, 7}, {15, 17}, {30, 31}}));
    runs[10] = 205.0; // 5 s after 7..10: merges
    // Second 10 leaves pauses of three and four seconds, 7 to 10 and 11 to 15, and both are
    // bridged into one run from 5 to 17.
    const RideHistogram merged(ctx, RideWidgetKind::powerDistribution, runs, std::nullopt);
    EXPECT_EQ(merged.runs(bin).front(), (RideSecondRange {5, 17}));
}

// The y axis reads from zero at the base: every tick stands as high as the minutes it reads, so
// "1m" is a third as high as "3m" and not halfway to it.
TEST(RideHistogramTest, TheMinuteTicksStandAtTheHeightsTheyRead)
{
    struct Case {
        int mostSeconds;
        std::vector<std::string> labels;
    };
    // Three ticks in whole minutes must reach the highest bar, so the spacing is a third of it
    // rounded up, at least one minute. For 1100 s, 1100 / 180 = 6.1 gives 7, 14 and 21; for 3600 s
    // it is exactly 20.
    const std::vector<Case> cases {{0, {"1m", "2m", "3m"}}, {100, {"1m", "2m", "3m"}}, {250, {"2m", "4m", "6m"}}, {299, {"2m", "4m", "6m"}}, {1100, {"7m", "14m", "21m"}}, {3600, {"20m", "40m", "60m"}}};
    const RideChartPlot plot {0, 0, 130, 90};
    const auto ctx = rideOf({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mostSeconds);
        std::vector<std::optional<double>> series(static_cast<std::size_t>(c.mostSeconds), 205.0);
        // One second in another bin keeps the series from being empty when the count is 0.
        series.push_back(150.0);
        const RideHistogram h(ctx, RideWidgetKind::powerDistribution, series, std::nullopt);
        EXPECT_GE(h.top(), c.mostSeconds) << "the highest bar fits";
        const auto ticks = h.yTicks(plot);
        std::vector<std::string> labels;
        for (const RideChartTick& tick : ticks) {
            labels.push_back(tick.label);
            // The conversion stops at the letter, so "20m" reads as 20.
            const double minutes = std::stod(tick.label);
            // Measured up from the plot's base, because y grows downwards.
            EXPECT_NEAR(plot.maxY() - tick.position, minutes * 60 / h.top() * plot.height, 1e-9) << tick.label;
        }
        EXPECT_EQ(labels, c.labels);
    }
}

// A heart-rate band that straddles a zone edge (Z2 ends at 132 bpm for a maximum of 190) splits
// into the seconds each zone holds, counted as the zone totals count them; its chip names the
// zone with most of them, the lower on a tie.
TEST(RideHistogramTest, ABandAcrossAZoneEdgeSplitsAsTheZoneTotalsCount)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> bpmSeconds;
        std::vector<int> band; // seconds of the 130–134 bpm band in Z1 to Z5
        int chip;
    };
    // The chip is a zero-based zone index, so 1 means Z2. In the first case 130 to 132 bpm give
    // 180 s to Z2, and 133 and 134 give 60 s to Z3.
    const std::vector<Case> cases {
        {"mostly below the edge", {{130, 60}, {131, 60}, {132, 60}, {133, 30}, {134, 30}}, {0, 180, 60, 0, 0}, 1},
        {"mostly above the edge", {{130, 30}, {133, 90}, {134, 90}}, {0, 30, 180, 0, 0}, 2},
        {"a tie", {{132, 45}, {133, 45}}, {0, 45, 45, 0, 0}, 1},
        {"all below", {{130, 20}, {131, 20}}, {0, 40, 0, 0, 0}, 1},
        {"all above", {{133, 20}, {134, 20}}, {0, 0, 40, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Around the band: seconds in Z1, Z2 and Z3 beside it.
        std::vector<std::pair<int, Second>> spans;
        for (const int bpm : {110, 120, 126, 140, 150})
            spans.push_back({20, Second {.bpm = bpm}});
        for (const auto& [bpm, count] : c.bpmSeconds)
            spans.push_back({count, Second {.bpm = bpm}});
        auto ctx = rideOf(test_rides::ride(spans));
        ctx.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
        // The cases depend on 132 being the last beat of Z2, so a different zone table stops the
        // test here and does not show up as wrong splits.
        ASSERT_EQ(ctx.heartRateZones->upperBounds[1], 132);
        const RideHistogram h(ctx, RideWidgetKind::heartRateDistribution, RideSeries::heartRate(ctx.ride.records), std::nullopt);
        // Bands are 5 bpm wide, counted from the histogram's floor; the label check on the next
        // line confirms that the index hits the intended one.
        const int band = (130 - h.floor) / 5;
        ASSERT_EQ(h.range(band), "130\u2013134 bpm");
        EXPECT_EQ(h.wholeZones[static_cast<std::size_t>(band)], c.band);
        EXPECT_EQ(h.zoneOf(band), c.chip);

        // Every zone's seconds over all the bands are the zone's total.
        const RideZoneRows totals(ctx, true);
        ASSERT_EQ(totals.rows.size(), 5u);
        // Adds one zone over the bands and compares it as clock text, the form in which the rows
        // hold their totals. A second counted in the wrong zone or left out would show here.
        for (std::size_t z = 0; z < 5; ++z) {
            int sum = 0;
            for (const auto& bin : h.wholeZones)
                sum += bin[z];
            EXPECT_EQ(rideClockTime(sum), totals.rows[z].time) << "Z" << z + 1;
        }
    }
}

// A selection's bars split as the whole ride's do, counting only the selected seconds.
TEST(RideHistogramTest, TheSelectionSplitsByZoneToo)
{
    std::vector<std::pair<int, Second>> spans {{60, Second {.bpm = 131}}, {60, Second {.bpm = 134}}, {60, Second {.bpm = 120}}};
    auto ctx = rideOf(test_rides::ride(spans));
    ctx.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
    // Seconds 30 to 90 take the last 30 at 131 bpm, in Z2, and the first 30 at 134 bpm, in Z3. The
    // whole-ride split keeps 60 of each.
    RideHistogram h(ctx, RideWidgetKind::heartRateDistribution, RideSeries::heartRate(ctx.ride.records), RideSecondRange {30, 90});
    const auto band = static_cast<std::size_t>((130 - h.floor) / 5);
    ASSERT_TRUE(h.partZones);
    EXPECT_EQ((*h.partZones)[band], (std::vector<int> {0, 30, 30, 0, 0}));
    EXPECT_EQ(h.wholeZones[band], (std::vector<int> {0, 60, 60, 0, 0}));
    // Clearing the selection has to remove its split too, or old bars would remain.
    h.select(std::nullopt);
    EXPECT_FALSE(h.partZones);
    // Cadence has no zones and nothing to split.
    const RideHistogram cadence(ctx, RideWidgetKind::cadenceDistribution, RideSeries::cadence(ctx.ride.records), std::nullopt);
    EXPECT_TRUE(cadence.wholeZones.empty());
}

TEST(RideRepChartTest, AxisLegendAndHover)
{
    RideRepChart::Point a {0, 1, 150, std::nullopt, {0, 10}, std::nullopt};
    RideRepChart::Point b {20, 2, 155, std::nullopt, {20, 30}, 250};
    EXPECT_EQ(RideRepChart({a, b}, RideRepChart::Style::climb).low, 145);
    EXPECT_EQ(RideRepChart({a, b}, RideRepChart::Style::climb).high, 160);
    // With one value of 150, five on either side would span just 10, so the axis is widened to 8
    // each way.
    const RideRepChart single({a}, RideRepChart::Style::climb);
    EXPECT_EQ(single.low, 142);
    EXPECT_EQ(single.high, 158);
    const RideRepChart none({}, RideRepChart::Style::band);
    // Without points there are still fixed limits to draw an axis from.
    EXPECT_EQ(none.low, 95);
    EXPECT_EQ(none.high, 185);
    EXPECT_FALSE(none.index(10, {0, 0, 100, 100}));
    RideRepChart::Point rec {60, 1, 170, 130.0, {60, 120}, std::nullopt};
    const auto rows = RideRepChart({rec}, RideRepChart::Style::band).hover(rec);
    ASSERT_EQ(rows.size(), 3u);
    // The last row is the change from the first value to the second, 130 - 170, written with a
    // true minus sign.
    EXPECT_EQ(rows[2].value, "\u221240 bpm");
    EXPECT_EQ(RideRepChart({b}, RideRepChart::Style::climb).hover(b).back().value, "250 W");
}

TEST(RidePowerCurveScaleTest, LongestTopGapAndCaption)
{
    RidePowerCurveComparison alone {{{5, 600}, {2700, 250}}, {}};
    const RidePowerCurveScale own(alone);
    EXPECT_EQ(own.caption(), "Your best average power for every duration in this ride.");
    // There is no best curve to compare with, so no gap is given, not a gap of zero.
    EXPECT_FALSE(own.gap({5, 600}));
    EXPECT_EQ(own.longest, 2700);
    EXPECT_EQ(own.top, 700);
    RidePowerCurveComparison both {{{300, 302}, {2700, 250}}, {{300, 300}, {2700, 250.4}, {3600, 240}}};
    const RidePowerCurveScale scale(both);
    // The longest duration comes from the best curve here, although the ride itself ends at 2700
    // s.
    EXPECT_EQ(scale.longest, 3600);
    EXPECT_EQ(scale.xTicks({0, 0, 100, 100}).size(), 7u);
    EXPECT_EQ(scale.gap({300, 302})->text, "2 W above your best");
    // The difference of -0.4 W rounds to zero, which counts as a match and is marked as above, not
    // as falling short.
    const auto matched = scale.gap({2700, 250});
    EXPECT_EQ(matched->text, "Matches your best");
    EXPECT_TRUE(matched->above);
}

TEST(DeskRideSeriesMemoTest, KeepsTheSeriesForTheSameRideAndKind)
{
    const auto records = test_rides::ride({{10, Second {.watts = 100}}});
    DeskRideSeriesMemo memo;
    // The same builder is passed for both kinds, as the test looks at how often a series is built
    // and not at what it holds.
    const auto make = [](const std::vector<RideRecord>& r) { return RideSeries::power(r); };
    memo.series(records, RideWidgetKind::powerDistribution, make);
    // The same records and kind again: the stored series is used, so the count stays at 1 until
    // the kind changes.
    memo.series(records, RideWidgetKind::powerDistribution, make);
    EXPECT_EQ(memo.built(), 1);
    memo.series(records, RideWidgetKind::cadenceDistribution, make);
    EXPECT_EQ(memo.built(), 2);
}

} // namespace
} // namespace tarvik
