/*
 * Checks the contents of the ride page's widgets without drawing them: zone rows, metric cards,
 * peak power, detail readings and the steps table. Each test fills a context by hand with just the
 * figures it needs, builds the content from it and compares the finished strings. Several tests
 * change that context halfway and build again, so the order of the lines inside a test matters.
 */
#include "ride/page/RideDetailsContent.h"
#include "ride/page/RideMetricContent.h"
#include "ride/page/RidePeakPowerContent.h"
#include "ride/page/RideStepsTable.h"
#include "ride/page/RideZoneRows.h"

#include "ride/analysis/testing/RideTestRides.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test_rides::Second;

// Three names need only two bounds, because the last zone is open at the top.
TrainingZoneSet powerZones()
{
    return {{"Recovery", "Endurance", "Tempo"}, {142, 190}, 250, {}, Date(0)};
}

TEST(RideZoneRowsTest, SharesBoundariesBarsAndTimes)
{
    DeskRideContext ctx;
    ctx.zones = powerZones();
    ctx.heartRateZones = TrainingZoneSet {{"1", "2"}, {150}, 190, {}, Date(0)};
    ctx.ride.records = test_rides::ride({{3600, Second {.watts = 142}}, {59, Second {.watts = 191}}});
    // RideZoneRows::shares steps past a boundary equal to the value, so 142 W stays in the first
    // zone only because boundaries() answers with something above 142.
    const RideZoneRows power(ctx, false);
    EXPECT_EQ(power.reference, std::optional<std::string>("FTP 250 W"));
    ASSERT_EQ(power.rows.size(), 3u);
    EXPECT_EQ(power.rows[0].time, "1:00:00"); // on the upper bound: still zone 1
    EXPECT_EQ(power.rows[0].bar, 1.0);
    EXPECT_EQ(power.rows[0].range, "0\u2013142 W");
    EXPECT_EQ(power.rows[0].label, "Z1");
    EXPECT_EQ(power.rows[0].name, std::optional<std::string>("Recovery"));
    // The time is worked back from the share: 59 / 3659 of 3659 readings rounds to 59 seconds.
    EXPECT_EQ(power.rows[2].time, "0:59"); // above the last bound: the open top zone
    EXPECT_EQ(power.rows[1].time, "0:00");
    const RideZoneRows heart(ctx, true);
    EXPECT_TRUE(heart.rows.empty()); // no heart rate in the ride
    // The reference is set before the constructor returns for want of readings, so it shows even
    // with no rows.
    EXPECT_EQ(heart.reference, std::optional<std::string>("Max HR 190"));
}

TEST(RideWidgetContentsTest, MetricCardsPeakPowerAndReadings)
{
    DeskRideContext ctx;
    ctx.ride.records = test_rides::ride({{4, Second {.watts = 200, .bpm = 100}}, {3, Second {.watts = 100, .bpm = 100}}});
    ctx.analysis.averagePowerWatts = 150;
    ctx.analysis.decoupling = 4.25;
    const RideMetricContent decoupling(ctx, RideWidgetKind::decoupling);
    // 4.25 is exact in binary, so this pins a half rounding up; rounding half to even would give
    // 4.2.
    EXPECT_EQ(decoupling.value, "4.3");
    EXPECT_EQ(decoupling.unit, std::optional<std::string>("%"));
    ASSERT_EQ(decoupling.sources.size(), 2u);
    EXPECT_EQ(decoupling.sources[0].value, "2.00 W/bpm"); // records 0..<3
    // The second half averages (200 + 3 × 100) / 4 = 125 W at 100 bpm.
    EXPECT_EQ(decoupling.sources[1].value, "1.25 W/bpm"); // 3..<7: the odd record goes to the second half
    const RideMetricContent variability(ctx, RideWidgetKind::variability);
    EXPECT_EQ(variability.value, "\u2014");
    // A missing figure keeps its unit after the dash.
    EXPECT_EQ(variability.sources[0].value, "\u2014 W");

    // For the 5 second effort, 400 W over 80 kg is 5.0 W/kg, and over an FTP of 250 it is 160%.
    ctx.analysis.peakEfforts = {{5, 400, 10}, {3600, 250, 0}};
    ctx.analysis.weightKG = 80;
    ctx.analysis.ftp = 250;
    RideWidget peak = RideWidget::make(RideWidgetKind::peakPower);
    const RidePeakPowerContent wide(ctx, peak, 6);
    EXPECT_FALSE(wide.compact);
    EXPECT_EQ(wide.efforts[0].label, "5 sec");
    EXPECT_EQ(wide.efforts[0].perKilo, std::optional<std::string>("5.0 W/kg"));
    EXPECT_EQ(wide.efforts[0].ofFTP, std::optional<std::string>("160% of FTP"));
    EXPECT_EQ(wide.efforts[0].id(), 5);
    EXPECT_EQ(wide.efforts[1].label, "1 h");
    const RidePeakPowerContent small(ctx, peak, 3);
    EXPECT_TRUE(small.compact);
    // The weight is still known here; the compact form alone leaves out the W/kg.
    EXPECT_FALSE(small.efforts[0].perKilo);
    // An FTP of 0 has to drop the percentage instead of dividing by it.
    ctx.analysis.ftp = 0;
    EXPECT_FALSE(RidePeakPowerContent(ctx, peak, 6).efforts[0].ofFTP);

    const std::vector<RideField> fields {RideField::averagePower, RideField::wattsPerKilo};
    // Watts per kilo has no reading in this context. It is left out for viewing, but keeps its
    // place with an empty reading while editing, so that the rider's chosen fields all stay in the
    // list.
    EXPECT_EQ(RideDetailsContent::readings(ctx, fields, false).size(), 1u);
    const auto editing = RideDetailsContent::readings(ctx, fields, true);
    ASSERT_EQ(editing.size(), 2u);
    EXPECT_FALSE(editing[1].reading);
}

RideStep step(RideStep::Kind kind, int start, int end, std::optional<int> watts, std::optional<double> fade = std::nullopt)
{
    RideStep s;
    s.kind = kind;
    s.start = start;
    s.end = end;
    s.averagePowerWatts = watts;
    s.fadeFraction = fade;
    // Only work steps get a number. It is simply the start second, which keeps the numbers
    // distinct and rising in ride order.
    if (kind == RideStep::Kind::work)
        s.number = start;
    return s;
}

TEST(RideStepsTableTest, ColumnsForWidthAndRide)
{
    using C = RideStepsTable::Column;
    RideStepsTable table;
    table.ctx.analysis.maxHeartRateBPM = 170;
    table.ctx.analysis.averageCadenceRPM = 90;
    EXPECT_EQ(table.columns({}, 600), (std::vector<C> {C::step, C::time, C::power, C::share, C::heartRate, C::fade}));
    // All twelve columns fit at this width. Below, passing fade and clearing two ride figures
    // leaves seven, so four columns depend on maximum heart rate and average cadence.
    EXPECT_EQ(table.columns({}, 2000).size(), 12u);
    table.ctx.analysis.maxHeartRateBPM.reset();
    table.ctx.analysis.averageCadenceRPM.reset();
    EXPECT_EQ(table.columns({C::fade}, 2000),
              (std::vector<C> {C::step, C::time, C::target, C::power, C::share, C::normalized, C::max}));
}

TEST(RideStepsTableTest, SortsCellsShapeAndOthers)
{
    using C = RideStepsTable::Column;
    using K = RideStep::Kind;
    RideStepsTable table;
    // Steps are told apart by their start second in the checks below. Two have no power, and only
    // the first work step has a fade.
    table.ctx.analysis.steps = {step(K::warmUp, 0, 300, 120), step(K::work, 300, 540, 250, 0.08), step(K::recovery, 540, 660, std::nullopt),
                                step(K::work, 660, 900, std::nullopt), step(K::recovery, 900, 1021, 110), step(K::coolDown, 1021, 1200, 100)};
    const auto starts = [](const std::vector<RideStep>& rows) {
        std::vector<int> out;
        for (const auto& r : rows)
            out.push_back(r.start);
        return out;
    };
    EXPECT_EQ(starts(table.rows(C::power, false, false)), (std::vector<int> {300, 0, 900, 1021, 540, 660}));
    // Steps without power count as the lowest, so they come first here and last above, in ride
    // order both times.
    EXPECT_EQ(starts(table.rows(C::power, true, false)), (std::vector<int> {540, 660, 1021, 900, 0, 300}));
    // Fade puts the measured step first, then the work step without a figure, then the steps that
    // are not work.
    EXPECT_EQ(starts(table.rows(C::fade, true, false)), (std::vector<int> {300, 660, 0, 540, 900, 1021}));
    EXPECT_EQ(starts(table.rows(C::step, false, true)), (std::vector<int> {660, 300}));

    const auto& faded = table.ctx.analysis.steps[1];
    EXPECT_EQ(table.cell(faded, C::fade).text, "\u25BE 8%");
    EXPECT_EQ(table.cell(faded, C::fade).detail, "last 1 min");
    // A work step without a fade explains itself with a note, while a warm-up, where fade does not
    // apply, shows only a dash.
    EXPECT_EQ(table.cell(table.ctx.analysis.steps[3], C::fade).kind, RideStepsTable::Cell::Kind::note);
    EXPECT_EQ(table.cell(table.ctx.analysis.steps[0], C::fade).kind, RideStepsTable::Cell::Kind::dash);
    EXPECT_EQ(table.cell(faded, C::target).text, "\u2014");
    EXPECT_EQ(table.cell(faded, C::share).kind, RideStepsTable::Cell::Kind::dash);
    EXPECT_EQ(RideStepsTable::fadeNote(faded), std::optional<std::string>("\u25BE Last 1 min at 8%"));

    // Both work steps last 240 s: 300 to 540 and 660 to 900.
    EXPECT_EQ(RideStepsTable::shape(table.ctx.analysis.intervals()), "2 \u00D7 4:00");
    EXPECT_EQ(RideStepsTable::shape({}), "0");
    const auto others = RideStepsTable::others(table.ctx.analysis);
    ASSERT_EQ(others.size(), 3u);
    EXPECT_EQ(others[1].title, "Recoveries");
    // The two lengths differ by a second, so the count stands alone without a common duration.
    EXPECT_EQ(others[1].time, "2"); // 120 s and 121 s
    // Only the recovery with power counts; taking the other as 0 would give 55.
    EXPECT_EQ(others[1].watts, std::optional<double>(110));
}

} // namespace
} // namespace tarvik
