/*
 * Checks the live cards from stored choice to shown text: layouts, the card menu, row geometry,
 * power smoothing, readings and the power gauge. The menu tests run the items' actions and look at
 * the variables the setters write to, so menu building and callbacks are covered together. The
 * reading tests change one field at a time on a shared object, so their expectations depend on the
 * order of the lines.
 */
#include "ride/hud/DeskCardMenu.h"
#include "ride/hud/DeskPowerSmoothings.h"
#include "ride/hud/RidePowerReading.h"
#include "ride/hud/RideReadings.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Flattens one menu level to text, with "--" for a separator, so a whole menu compares in one
// expectation. Submenus need a call of their own.
std::vector<std::string> titles(const std::vector<DeskMenuItem>& items)
{
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(i.kind == DeskMenuItem::Kind::separator ? "--" : i.title);
    return out;
}

TEST(DeskRideCardLayout, ReadsItsStoredTextWithFallbacks)
{
    struct Case {
        const char* text;
        const char* layout;
    };
    // Each side is a comma-separated list whose first known metric counts: "x,energy" skips x and
    // gives energy. An empty or repeated side falls back, so cadence|cadence becomes
    // cadence|heartRate. Anything but exactly two sides gives the default layout.
    for (const Case c : {Case {"heartRate|energy", "heartRate|energy"}, Case {"x,energy|", "energy|cadence"},
                         Case {"cadence|cadence", "cadence|heartRate"}, Case {"energy|energy", "energy|cadence"},
                         Case {"a|b|c", "heartRate|cadence"}, Case {"energy", "heartRate|cadence"},
                         Case {",,maxPower|averagePower", "maxPower|averagePower"}})
        EXPECT_EQ(DeskRideCardLayout::stored(std::string(c.text)).raw(), c.layout) << c.text;
    EXPECT_EQ(DeskRideCardLayout::stored(std::nullopt).raw(), "heartRate|cadence");
}

TEST(DeskCardMenu, ShowInsteadLeavesOutTheShownMetricsAndPicksTheRightSide)
{
    DeskRideCardLayout stored;
    // The menu keeps its own copy of the layout, so a write to stored does not alter it. The
    // smoothing setter is left empty, which items() has to tolerate.
    DeskCardMenu menu {DeskRideMetric::cadence, stored, DeskPowerSmoothing::live, [&](DeskRideCardLayout l) { stored = l; }, {}};
    auto items = menu.items();
    ASSERT_EQ(items[0].kind, DeskMenuItem::Kind::submenu);
    EXPECT_EQ(titles(items[0].items),
              (std::vector<std::string> {"Body", "Avg heart rate", "Avg cadence", "Power", "Power to weight",
                                         "Avg power", "Normalized power", "Max power", "Energy"}));
    // The last row is Energy. The card shows cadence, the trailing metric, so only that side
    // changes.
    items[0].items.back().run();
    EXPECT_EQ(stored.raw(), "heartRate|energy");
    EXPECT_EQ(DeskCardMenu::picked({}, DeskRideMetric::heartRate, DeskRideMetric::energy).raw(), "energy|cadence");
}

TEST(DeskCardMenu, PowerCardChecksTheSmoothingAndResetIsDisabledAtDefaults)
{
    DeskRideCardLayout layout;
    DeskPowerSmoothing smoothing = DeskPowerSmoothing::live;
    // Checks and the enabled flag are fixed when items() runs, so the menu is built anew after
    // each change.
    auto menuNow = [&] {
        return DeskCardMenu {std::nullopt, layout, smoothing, [&](DeskRideCardLayout l) { layout = l; },
                             [&](DeskPowerSmoothing s) { smoothing = s; }}
            .items();
    };
    auto items = menuNow();
    EXPECT_EQ(titles(items), (std::vector<std::string> {"Power Smoothing", "Live (1 s)", "3-second average",
                                                        "10-second average", "--", "Reset Cards"}));
    EXPECT_TRUE(items[1].checked);
    EXPECT_FALSE(items[2].checked || items[3].checked);
    EXPECT_FALSE(items.back().enabled);
    // Index 0 is the header, so item 3 is the 10-second average.
    items[3].run();
    EXPECT_EQ(DeskPowerSmoothings::raw(smoothing), "10");
    items = menuNow();
    EXPECT_TRUE(items[3].checked && !items[1].checked);
    EXPECT_TRUE(items.back().enabled);
    // Layout and smoothing are now both off their defaults, so the reset has to restore the two of
    // them.
    layout.trailing = DeskRideMetric::energy;
    menuNow().back().run();
    EXPECT_EQ(layout.raw(), "heartRate|cadence");
    EXPECT_EQ(smoothing, DeskPowerSmoothing::live);
}

TEST(DeskRideCardRowGeometry, FormsByWidth)
{
    using G = DeskRideCardRowGeometry;
    // 560 is the first wide width, with 560 - 320 = 240 for the power card. At 700 the difference
    // would be 380 and the cap of 300 applies. Stacked ignores the width.
    EXPECT_EQ(G::of(560, false), (G {G::Form::wide, 240, 150}));
    EXPECT_EQ(G::of(559.9, false), (G {G::Form::narrow, 300, 0}));
    EXPECT_EQ(G::of(700, false), (G {G::Form::wide, 300, 150}));
    EXPECT_EQ(G::of(100, true), (G {G::Form::stacked, 300, 145}));
}

RideRecord record(double t, std::optional<int> watts)
{
    RideRecord r;
    r.timestamp = Date(t);
    r.sample.powerWatts = watts;
    return r;
}

TEST(DeskPowerSmoothings, AveragesTheWindowBeforeTheLastRecord)
{
    const std::vector<RideRecord> records {record(0, 100), record(1, 200), record(2, std::nullopt), record(3, 301),
                                           record(4, 300)};
    // The record without watts is left out, not counted as zero: (301 + 300) / 2 = 300.5, rounded
    // to 301. The passed 999 is ignored.
    EXPECT_EQ(DeskPowerSmoothings::power(DeskPowerSmoothing::three, 999, records), 301); // t 2, 3, 4
    // All five records fall in the window, four with watts: 901 / 4 = 225.25, so 225.
    EXPECT_EQ(DeskPowerSmoothings::power(DeskPowerSmoothing::ten, 999, records), 225);
    EXPECT_EQ(DeskPowerSmoothings::power(DeskPowerSmoothing::live, 999, records), 999);
    // No current reading gives no average, even though the records have watts.
    EXPECT_EQ(DeskPowerSmoothings::power(DeskPowerSmoothing::ten, std::nullopt, records), std::nullopt);
    // With no watts in the window the current reading is returned instead.
    EXPECT_EQ(DeskPowerSmoothings::power(DeskPowerSmoothing::ten, 50, std::vector<RideRecord> {record(0, std::nullopt)}), 50);
    EXPECT_EQ(DeskPowerSmoothings::stored(std::string("7")), DeskPowerSmoothing::live);
    EXPECT_EQ(DeskPowerSmoothings::stored(std::string("3")), DeskPowerSmoothing::three);
}

TEST(RideReadings, ValuesAndDetailsFromSampleAndTotals)
{
    RideReadings r;
    r.ftp = 250;
    r.weightKG = 30;
    // Without a sample or totals a value is absent, while details keep their labels and show a
    // dash.
    EXPECT_EQ(r.value(DeskRideMetric::heartRate), std::nullopt);
    EXPECT_EQ(r.value(DeskRideMetric::energy), std::nullopt);
    EXPECT_EQ(r.details(DeskRideMetric::heartRate), (std::vector<RideCardDetail> {{"AVG", "—"}, {"MAX", "—"}}));
    TrainerSample s;
    s.powerWatts = 280;
    s.cadenceRPM = 89.5;
    s.heartRateBPM = 150;
    r.sample = s;
    // 280 W / 35 kg = 8.0; the entered 30 kg would have given 9.3.
    EXPECT_EQ(r.value(DeskRideMetric::wattsPerKilo), "8.0"); // weight clamped to 35
    r.weightKG = 70;
    EXPECT_EQ(r.value(DeskRideMetric::wattsPerKilo), "4.0");
    EXPECT_EQ(r.value(DeskRideMetric::cadence), "90");
    std::vector<RideRecord> all;
    // One hour at one record per second. Heart rate cycles through 140, 141 and 142, 1200 times
    // each, which makes the average 141 and the maximum 142.
    for (int i = 0; i < 3600; ++i) {
        RideRecord rec = record(i, 250);
        rec.sample.heartRateBPM = 140 + i % 3;
        all.push_back(rec);
    }
    r.totals = {};
    r.totals.consume(all);
    EXPECT_EQ(r.value(DeskRideMetric::averagePower), "250");
    EXPECT_EQ(r.details(DeskRideMetric::averagePower), (std::vector<RideCardDetail> {{"OF FTP", "100%"}}));
    EXPECT_EQ(r.details(DeskRideMetric::averageHeartRate), (std::vector<RideCardDetail> {{"AVG", "141"}, {"MAX", "142"}}));
    // Steady power makes normalized power equal the average, so 250 / 250 = 1.00, and one hour at
    // FTP scores 100.
    const auto np = r.details(DeskRideMetric::normalizedPower);
    EXPECT_EQ(np[0].value, "1.00");
    EXPECT_EQ(np[1].value, "100");
    EXPECT_EQ(r.powerDetails({DeskRideMetric::averagePower, DeskRideMetric::energy}).size(), 2u);
    EXPECT_EQ(r.secondary(DeskRideMetric::cadence), std::nullopt);
    // The cadence goal appears as the secondary value of cadence alone; heart rate still has none.
    r.cadenceGoal = 95;
    EXPECT_EQ(r.secondary(DeskRideMetric::cadence), "95");
    EXPECT_EQ(r.secondary(DeskRideMetric::heartRate), std::nullopt);
    r.heartRateZones = TrainingZoneSet::heartRate(190, Date());
    EXPECT_TRUE(r.zone(DeskRideMetric::heartRate).has_value());
    EXPECT_EQ(r.zone(DeskRideMetric::cadence), std::nullopt);
}

TEST(RidePowerReading, ToneAndMode)
{
    RidePowerReading p {200, 200, true, 1.0, std::nullopt, 12, true};
    EXPECT_EQ(p.tone(), RidePowerReading::Tone::onTarget);
    // 11 W either side of a 200 W target is already off target. The exact edge of the tolerance is
    // not pinned here.
    p.power = 189;
    EXPECT_EQ(p.tone(), RidePowerReading::Tone::under);
    p.power = 211;
    EXPECT_EQ(p.tone(), RidePowerReading::Tone::over);
    // A target of 0 counts as no target, so the tone is neutral although power is still 211.
    p.target = 0;
    EXPECT_EQ(p.tone(), RidePowerReading::Tone::neutral);
    EXPECT_EQ(p.mode(), "ERG");
    // 1.125 is 112.5 %, shown rounded as 113. Once powerTargetBaseWatts is set, the percentage
    // goes away.
    p.intensityBias = 1.125;
    EXPECT_EQ(p.mode(), "ERG 113%");
    p.powerTargetBaseWatts = 200;
    EXPECT_EQ(p.mode(), "ERG");
    // Outside ERG the mode shows the gear, 12 here, and without control of the trainer it shows
    // nothing.
    p.ergActive = false;
    EXPECT_EQ(p.mode(), "G12");
    p.controlsTrainer = false;
    EXPECT_EQ(p.mode(), "");
}

TEST(RidePowerReading, DifferenceGaugeAndZone)
{
    RidePowerReading p {200, 200, false, 1.0, std::nullopt, 12, true};
    EXPECT_EQ(p.difference(), "\u00b10");
    EXPECT_EQ(p.gaugeFraction(), 0.5);
    p.power = 180;
    // The sign is the true minus U+2212, not a hyphen. The escape takes exactly four hex digits,
    // so the 20 after it is plain text.
    EXPECT_EQ(p.difference(), "\u221220");
    p.power = 260;
    EXPECT_EQ(p.difference(), "+60");
    // The gauge is centred on the target: 60 W above fills it and 60 W below, at 140, empties it.
    EXPECT_EQ(p.gaugeFraction(), 1.0);
    p.power = 140;
    EXPECT_EQ(p.gaugeFraction(), 0.0);
    p.target = 0;
    EXPECT_EQ(p.gaugeFraction(), std::nullopt);
    p.power = std::nullopt;
    EXPECT_EQ(p.difference(), std::nullopt);
    TrainingZoneSet zones;
    zones.names = {"a", "b", "c"};
    // Two bounds divide three zones. A bound belongs to the zone below it, so 150 is zone 0 and
    // 151 zone 1; anything above 200 falls in the last, open zone.
    zones.upperBounds = {150, 200};
    EXPECT_EQ(RidePowerReading::zone(150, zones), 0);
    EXPECT_EQ(RidePowerReading::zone(151, zones), 1);
    EXPECT_EQ(RidePowerReading::zone(201, zones), 2);
    EXPECT_EQ(RidePowerReading::zone(std::nullopt, zones), std::nullopt);
}

} // namespace
} // namespace tarvik
