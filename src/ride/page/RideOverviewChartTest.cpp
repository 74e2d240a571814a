// The "Ride profile" chart of a finished ride: its time axis over re-timed records, the scale,
// the target blocks from recorded targets or the plan, the FTP line, and the readout under the
// pointer.

#include "ride/page/RideOverviewChart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

// Builds records with constant readings; an argument of nullopt leaves that reading missing in
// every record.
std::vector<RideRecord> ride(int seconds, std::optional<int> watts = 200, std::optional<int> target = std::nullopt,
                             std::optional<int> bpm = std::nullopt)
{
    std::vector<RideRecord> out;
    for (int i = 0; i < seconds; ++i) {
        RideRecord r;
        // Every tenth second the clock jumps: the chart counts records, not clock time.
        r.timestamp = Date(1000 + i + (i / 10) * 5);
        // The clock runs 0 to 9, then goes on at 15, so the tenth and eleventh records are 6 s
        // apart on the clock and 1 s apart on the chart.
        r.elapsed = i + (i / 10) * 5;
        r.targetWatts = target;
        r.sample.powerWatts = watts;
        r.sample.heartRateBPM = bpm;
        out.push_back(r);
    }
    return out;
}

// One block at a constant fraction of FTP: 2.0 with an FTP of 250 W means 500 W.
Workout steadyPlan(double seconds, double fraction)
{
    Workout w;
    w.name = "Plan";
    w.blocks = {WorkoutBlock::steady(seconds, fraction)};
    return w;
}

// Shared by most tests, which count on its FTP of 250 W in their expected numbers.
const TrainingZoneSet zones = TrainingZoneSet::power(250, Date(0));

TEST(RideOverviewChart, TheAxisCountsRecordedSecondsWhateverTheTimestamps)
{
    const RideOverviewChart chart(ride(3600), zones, std::nullopt);
    // The last record's clock reads 3599 + 359 * 5 = 5394, yet the total is the record count.
    EXPECT_EQ(chart.total, 3600);
    EXPECT_EQ(chart.axis(), (std::vector<std::string> {"0:00", "30:00", "1:00:00"}));
    // An empty ride falls back to a total of 1 and has no runs at all.
    EXPECT_EQ(RideOverviewChart({}, zones, std::nullopt).total, 1);
    EXPECT_FALSE(RideOverviewChart({}, zones, std::nullopt).hasTraces());
}

TEST(RideOverviewChart, PausesAndClockFaultsDrawTheLinesOfTheSameReadingsASecondApart)
{
    // Ten minutes of changing power and heart rate whose clock pauses for ten minutes, repeats a
    // second, steps back, loses a reading of each and once reads no time at all.
    std::vector<RideRecord> records;
    double clock = 0;
    for (int i = 0; i < 600; ++i) {
        RideRecord r;
        // Adds 600 for the pause, 0 for the repeated second and -5 for the step back; every other
        // record adds 1.
        clock += i == 200 ? 600 : i == 300 ? 0
                              : i == 400   ? -5
                                           : 1;
        r.elapsed = i == 500 ? std::nan("") : clock;
        r.timestamp = Date(1000 + clock);
        // The readings vary, so that buckets grouped differently would show up as different lines.
        r.sample.powerWatts = i % 37 == 5 ? 20 : 150 + (i * 7) % 120;
        r.sample.heartRateBPM = 120 + (i / 20) % 30;
        if (i == 250)
            r.sample.powerWatts.reset();
        if (i == 350)
            r.sample.heartRateBPM.reset();
        records.push_back(r);
    }
    // The reference ride holds the same readings on a faultless clock, 1 to 600, and has to give
    // the same chart.
    std::vector<RideRecord> inARow = records;
    for (std::size_t i = 0; i < inARow.size(); ++i)
        inARow[i].elapsed = static_cast<double>(i + 1);

    const RideOverviewChart chart(records, zones, std::nullopt);
    const RideOverviewChart expected(inARow, zones, std::nullopt);
    // Only the missing readings break the lines; the clock's faults do not.
    ASSERT_EQ(chart.power.runs.size(), 2u);
    // The power gap is at i = 250 and the heart-rate gap at i = 350, so each trace splits once, at
    // its own place.
    ASSERT_EQ(chart.heartRate.runs.size(), 2u);
    EXPECT_EQ(chart.power, expected.power);
    EXPECT_EQ(chart.heartRate, expected.heartRate);
    // These widths give slices of 20 s, 6 s and 1.5 s for the 600 s ride; the last one is below
    // the 3 s minimum of the smoothing.
    for (const double width : {90.0, 300.0, 1200.0}) {
        const auto drawn = chart.draw(width, 170, 2);
        const auto wanted = expected.draw(width, 170, 2);
        EXPECT_EQ(drawn.power, wanted.power) << width;
        EXPECT_EQ(drawn.heartRate, wanted.heartRate) << width;
    }
    // Record i sits at second i + 1, so 201, 301 and 501 are the pause, the repeated second and
    // the NaN; 199.5 falls between two records.
    for (const double t : {1.0, 199.5, 201.0, 301.0, 400.0, 501.0, 600.0}) {
        EXPECT_EQ(chart.dots(t, 170), expected.dots(t, 170)) << t;
        EXPECT_EQ(chart.readout(t), expected.readout(t)) << t;
    }
}

TEST(RideOverviewChart, TheScaleRestsOnTheLargestOfFTPTargetAndPeakPower)
{
    struct Case {
        int peak;
        int ftp;
        double ceiling;
    };
    // 1.06 * 80 = 84.8 ends at the floor of 100, 1.06 * 400 = 424 follows the peak, and 1.06 * 300
    // = 318 follows the FTP.
    for (const auto& c : {Case {80, 60, 100}, Case {400, 250, 424}, Case {100, 300, 318}}) {
        const RideOverviewChart chart(ride(60, c.peak), TrainingZoneSet::power(c.ftp, Date(0)), std::nullopt);
        EXPECT_NEAR(chart.ceiling, c.ceiling, 1e-9) << c.peak << " " << c.ftp;
    }
    // A planned target above everything else raises it.
    const RideOverviewChart planned(ride(60, 100), zones, steadyPlan(60, 2.0));
    // The plan asks for 2.0 * 250 = 500 W, above both the FTP and the 100 W peak.
    EXPECT_NEAR(planned.ceiling, 1.06 * 500, 1e-9);
}

TEST(RideOverviewChart, TheHeartRateSpanIsNeverBelowThirtyBeats)
{
    const RideOverviewChart chart(ride(120, std::nullopt, std::nullopt, 140), zones, std::nullopt);
    EXPECT_GE(chart.heartRateSpan, 30);
    // Values outside the span stop at the edges of the band: 92 of 100 for too low, 8 for too
    // high.
    EXPECT_NEAR(chart.heartRateY(chart.heartRate.lowerBPM - 20, 100), 92, 1e-9);
    EXPECT_NEAR(chart.heartRateY(chart.heartRate.lowerBPM + 1000, 100), 8, 1e-9);
}

TEST(RideOverviewChart, RecordedTargetsWinOverThePlan)
{
    // The recorded 180 W and the plan's 1.2 * 250 = 300 W differ, so the height of the first block
    // tells which source was drawn.
    const RideOverviewChart chart(ride(600, 200, 180), zones, steadyPlan(600, 1.2));
    EXPECT_FALSE(chart.plan.has_value());
    const auto d = chart.draw(300, 170, 2);
    ASSERT_FALSE(d.blocks.empty());
    EXPECT_NEAR(d.blocks.front().top, chart.powerY(180, 170), 1e-9);
}

TEST(RideOverviewChart, APlanWithoutFTPDrawsNoBlocksAndNoFTPLine)
{
    TrainingZoneSet noFTP = zones;
    // Without a reference the plan's fractions cannot become watts, and the records hold no
    // targets to fall back on.
    noFTP.reference.reset();
    const auto d = RideOverviewChart(ride(600), noFTP, steadyPlan(600, 1.0)).draw(300, 170, 1);
    EXPECT_TRUE(d.blocks.empty());
    EXPECT_FALSE(d.ftpY.has_value());
    // The FTP line depends on the reference alone and appears without any plan.
    EXPECT_TRUE(RideOverviewChart(ride(600), zones, std::nullopt).draw(300, 170, 1).ftpY.has_value());
}

TEST(RideOverviewChart, APlanShorterThanTheRideLeavesTheRestWithoutBlocks)
{
    const auto d = RideOverviewChart(ride(3600), zones, steadyPlan(2700, 0.8)).draw(300, 170, 1);
    ASSERT_FALSE(d.blocks.empty());
    // 300 points give 100 slices of 36 s; the plan fills 2700 / 36 = 75 of them, which end at 75 *
    // 3 = 225. The tolerance allows for the pixel rounding.
    EXPECT_NEAR(d.blocks.back().right, 225, 1.01);
}

TEST(RideOverviewChart, ATargetOnABoundTakesThatZoneAndOneAboveAllTakesTheOpenTop)
{
    // Zones do not depend on the records, so an empty ride is enough here.
    const RideOverviewChart chart({}, zones, std::nullopt);
    EXPECT_EQ(chart.zoneOf(zones.upperBounds[1]), 1);
    EXPECT_EQ(chart.zoneOf(zones.upperBounds[1] + 1), 2);
    EXPECT_EQ(chart.zoneOf(10000), static_cast<int>(zones.upperBounds.size()));
}

TEST(RideOverviewChart, ANarrowCanvasAsksOneSliceAndEmptySlicesDrawNothing)
{
    const RideOverviewChart chart(ride(60, 200, 200), zones, std::nullopt);
    // 5 / 3 is cut to one slice, which then spans the full 5 points.
    const auto narrow = chart.draw(5, 100, 1);
    ASSERT_EQ(narrow.blocks.size(), 1u);
    EXPECT_EQ(narrow.blocks[0].left, 0);
    EXPECT_EQ(narrow.blocks[0].right, 5);
    // Under half a pixel wide, the one slice snaps to a single edge and draws nothing.
    EXPECT_TRUE(chart.draw(0.4, 100, 1).blocks.empty());
}

TEST(RideOverviewChart, ThePointerTimeIsClampedToTheRide)
{
    const RideOverviewChart chart(ride(600), zones, std::nullopt);
    EXPECT_EQ(chart.timeAt(-40, 300), 0);
    EXPECT_EQ(chart.timeAt(400, 300), 600);
    // Half of the width is half of the ride, 300 of 600 s.
    EXPECT_EQ(chart.timeAt(150, 300), 300);
}

TEST(RideOverviewChart, TheReadoutListsWhatIsFoundNearThePointer)
{
    auto records = ride(60, 200, 180, 130);
    // Index 29 is second 30 on the chart, the time read below; 91.6 also shows the rounding to 92.
    records[29].sample.cadenceRPM = 91.6;
    const RideOverviewChart chart(records, zones, std::nullopt);
    const auto items = chart.readout(30);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], (RideOverviewChart::Item {"Power", "200 W", "power", 0}));
    EXPECT_EQ(items[1].value, "130 bpm");
    EXPECT_EQ(items[2], (RideOverviewChart::Item {"Target", "Target 180 W", "zone", chart.zoneOf(180)}));
    EXPECT_EQ(items[3], (RideOverviewChart::Item {"Cadence", "92 rpm", "cadence", 0}));
    // A record with a target but no cadence: the target alone; nothing within 3 s: neither.
    EXPECT_EQ(chart.readout(10).size(), 3u);
    const RideOverviewChart shortRide(ride(5, std::nullopt, 180), zones, std::nullopt);
    // There is no power or heart rate in this ride, so the target is the only entry.
    EXPECT_EQ(shortRide.readout(4).size(), 1u);
    // The last record is at second 5, which is 4 s before the time asked for.
    EXPECT_TRUE(shortRide.readout(9).empty());
}

TEST(RideOverviewChart, HeartRateWithoutPowerDrawsOnlyTheHeartRateLine)
{
    const RideOverviewChart chart(ride(120, std::nullopt, std::nullopt, 140), zones, std::nullopt);
    const auto d = chart.draw(300, 170, 1);
    // No power readings means no power runs, and the label then reports a peak of 0.
    EXPECT_TRUE(d.power.empty());
    EXPECT_FALSE(d.heartRate.empty());
    EXPECT_EQ(chart.accessibilityLabel(),
              "Ride profile over 2:00. Peak power 0 watts. Colored blocks show the planned workout; gaps indicate "
              "missing readings.");
}

} // namespace
} // namespace tarvik
