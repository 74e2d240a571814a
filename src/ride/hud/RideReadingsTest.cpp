/*
 * Checks the texts of the ride cards and the smoothing, power, layout and sample helpers beside
 * them. Most ride-card cases load one worked hour of totals into a fresh RideReadings and vary
 * FTP, weight or sample around it, so expected figures can be worked out by hand. One case instead
 * feeds single records through the totals, which ties the card texts to the way dropouts and zeros
 * are counted.
 */
#include "ride/hud/DeskPowerSmoothings.h"
#include "ride/hud/RidePowerReading.h"
#include "ride/hud/RideReadings.h"
#include "ride/hud/RideSampleReadout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

using Rows = std::vector<RideCardDetail>;

// Timestamp and elapsed time advance together from a fixed start, so records built with different
// t keep the same gaps in both.
RideRecord at(double t, std::optional<int> watts)
{
    RideRecord r;
    r.timestamp = Date(1000 + t);
    r.elapsed = t;
    r.sample.powerWatts = watts;
    return r;
}

// Totals as the recording keeps them after an hour: 212 W average, NP 230 W, 720 500 J.
RideTotals hourOfRiding()
{
    RideTotals t;
    t.seconds = 3600;
    // Total and count are set apart from each other, so the average comes back as exactly 212.
    t.power.total = 212.0 * 3600;
    t.power.count = 3600;
    t.power.minimum = 0;
    t.power.maximum = 611;
    t.np.terms = 3571;
    // The sum is the mean fourth power times the number of terms; dividing by the terms and taking
    // the fourth root gives 230 again.
    t.np.fourthPowers = std::pow(230.0, 4) * 3571;
    // The odd 500 J show whether part kilojoules are dropped or rounded.
    t.joules = 720500;
    return t;
}

TEST(DeskPowerSmoothings, WindowsOverTheNewestRecords)
{
    const std::optional<int> none;
    struct Case {
        const char* name;
        DeskPowerSmoothing smoothing;
        std::optional<int> live;
        std::vector<RideRecord> records;
        std::optional<int> shown;
    };
    // The window ends at the newest record, even one without power. With records at 0 to 3 s, the
    // 3 s window holds those at 1, 2 and 3: (220 + 210 + 200) / 3 = 210. When the newest has no
    // watts, (220 + 210) / 2 = 215. The eleven-record case gives (9 * 100 + 200) / 10 = 110. With
    // the newest record at 14 s, the 300 W at 0 s is outside the 10 s window and nothing inside
    // has power, so the live watts show.
    const std::vector<Case> cases {
        {"3 s: the record 3 s old is outside", DeskPowerSmoothing::three, 999, {at(0, 500), at(1, 220), at(2, 210), at(3, 200)}, 210},
        {"3 s: a newest record without power is skipped", DeskPowerSmoothing::three, 999, {at(0, 500), at(1, 220), at(2, 210), at(3, none)}, 215},
        {"3 s: halves round away from zero", DeskPowerSmoothing::three, 0, {at(0, 200), at(1, 201)}, 201},
        {"10 s: ten records, the eleventh is out", DeskPowerSmoothing::ten, 1, {at(0, 1000), at(1, 100), at(2, 100), at(3, 100), at(4, 100), at(5, 100), at(6, 100), at(7, 100), at(8, 100), at(9, 100), at(10, 200)}, 110},
        {"10 s: a dropout inside the window shows the live watts", DeskPowerSmoothing::ten, 180, {at(0, 300), at(5, none), at(8, none), at(14, none)}, 180},
        {"10 s: no live watts shows nothing", DeskPowerSmoothing::ten, none, {at(0, 300), at(1, 300)}, none},
        {"10 s: a 12 s gap leaves the newest record alone", DeskPowerSmoothing::ten, 1, {at(0, 100), at(1, 100), at(2, 100), at(14, 250)}, 250},
        {"10 s: no records shows the live watts", DeskPowerSmoothing::ten, 240, {}, 240},
        {"live ignores the records", DeskPowerSmoothing::live, 333, {at(0, 100), at(1, 100)}, 333},
        {"zero watts are counted", DeskPowerSmoothing::three, 50, {at(0, 300), at(1, 0), at(2, 0)}, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeskPowerSmoothings::power(c.smoothing, c.live, c.records), c.shown) << c.name;
}

TEST(DeskPowerSmoothings, StoredIntegerOrLive)
{
    EXPECT_EQ(DeskPowerSmoothings::stored(std::string("10")), DeskPowerSmoothing::ten);
    EXPECT_EQ(DeskPowerSmoothings::stored(std::string("1")), DeskPowerSmoothing::live);
    // "30" is a whole number but no offered window, and the others are not valid choices either;
    // all of them fall back to live.
    for (const char* text : {"30", "", "3.0", "-3", "ten"})
        EXPECT_EQ(DeskPowerSmoothings::stored(std::string(text)), DeskPowerSmoothing::live) << text;
    EXPECT_EQ(DeskPowerSmoothings::stored(std::nullopt), DeskPowerSmoothing::live);
}

TEST(RideReadings, WorkedHourOfRiding)
{
    RideReadings r;
    r.totals = hourOfRiding();
    r.ftp = 250;
    r.weightKG = 70;
    // 212 / 250 is 84.8 %, rounded to 85.
    EXPECT_EQ(r.details(DeskRideMetric::averagePower), (Rows {{"OF FTP", "85%"}}));
    EXPECT_EQ(r.value(DeskRideMetric::normalizedPower), "230");
    EXPECT_EQ(r.details(DeskRideMetric::normalizedPower), (Rows {{"IF", "0.92"}, {"TSS", "85"}}));
    EXPECT_EQ(r.value(DeskRideMetric::energy), "720");
    // 720 and not 721, because the rate is worked out from the whole kilojoules.
    EXPECT_EQ(r.details(DeskRideMetric::energy), (Rows {{"kJ/h", "720"}}));
    // 611 W / 70 kg is 8.73.
    EXPECT_EQ(r.details(DeskRideMetric::maxPower), (Rows {{"W/kg", "8.7"}}));
    EXPECT_EQ(r.powerDetails({}), (Rows {{"AVG", "212"}, {"NP", "230"}, {"MAX", "611"}, {"kJ", "720"}}));
    // Leaving out two metrics closes the gap but keeps the order of the rest.
    EXPECT_EQ(r.powerDetails({DeskRideMetric::normalizedPower, DeskRideMetric::energy}),
              (Rows {{"AVG", "212"}, {"MAX", "611"}}));
}

TEST(RideReadings, TrainerDroppedOutKeepsTheTotals)
{
    RideReadings r;
    r.totals = hourOfRiding();
    r.ftp = 250;
    // The zones are set on purpose, so the missing zone below comes from the missing sample alone.
    r.heartRateZones = TrainingZoneSet::heartRate(190, Date());
    for (auto m : {DeskRideMetric::heartRate, DeskRideMetric::cadence, DeskRideMetric::wattsPerKilo})
        EXPECT_EQ(r.value(m), std::nullopt) << DeskRideMetrics::rawValue(m);
    EXPECT_EQ(r.zone(DeskRideMetric::heartRate), std::nullopt);
    EXPECT_EQ(r.value(DeskRideMetric::averagePower), "212");
    EXPECT_EQ(r.value(DeskRideMetric::maxPower), "611");
    // The weight is the default 75 kg: 212 / 75 is 2.83 and 611 / 75 is 8.15, just under the half,
    // so it shows as 8.1.
    EXPECT_EQ(r.details(DeskRideMetric::wattsPerKilo), (Rows {{"AVG", "2.8"}, {"MAX", "8.1"}}));
}

// With neither a sample nor totals, main values are absent while detail rows keep their labels and
// show dashes.
TEST(RideReadings, NothingCountedYet)
{
    RideReadings r;
    r.ftp = 250;
    for (auto m : DeskRideMetrics::allCases) {
        EXPECT_EQ(r.value(m), std::nullopt) << DeskRideMetrics::rawValue(m);
        for (const auto& row : r.details(m))
            EXPECT_EQ(row.value, "—") << DeskRideMetrics::rawValue(m) << " " << row.label;
    }
    EXPECT_EQ(r.powerDetails({}), (Rows {{"AVG", "—"}, {"NP", "—"}, {"MAX", "—"}, {"kJ", "—"}}));
}

TEST(RideReadings, GuardedDivisions)
{
    RideReadings r;
    r.totals = hourOfRiding();
    r.ftp = 0;
    // FTP 0 is treated as 1 for this row, whereas intensity and stress give up and show dashes.
    EXPECT_EQ(r.details(DeskRideMetric::averagePower), (Rows {{"OF FTP", "21200%"}}));
    EXPECT_EQ(r.details(DeskRideMetric::normalizedPower), (Rows {{"IF", "—"}, {"TSS", "—"}}));

    r.ftp = 250;
    // An infinite sum must not reach the text: normalized power reads 0, and intensity and stress
    // follow from that 0.
    r.totals.np.fourthPowers = std::numeric_limits<double>::infinity();
    EXPECT_EQ(r.value(DeskRideMetric::normalizedPower), "0");
    EXPECT_EQ(r.details(DeskRideMetric::normalizedPower), (Rows {{"IF", "0.00"}, {"TSS", "0"}}));

    // Less than one kilojoule counts as 0, and so does its hourly rate; 0.999 kJ/h rounded
    // directly would read 1.
    r.totals.joules = 999;
    EXPECT_EQ(r.value(DeskRideMetric::energy), "0");
    EXPECT_EQ(r.details(DeskRideMetric::energy), (Rows {{"kJ/h", "0"}}));
}

TEST(RideReadings, LiveValuesFromTheSample)
{
    RideReadings r;
    TrainerSample s;
    s.powerWatts = 300;
    s.cadenceRPM = 89.5;
    r.sample = s;
    struct Case {
        double weight;
        const char* perKilo;
    };
    // 20 kg is raised to 35, so 300 / 35 gives 8.6. NaN becomes 75 and gives 4.0, and 300 kg is
    // lowered to 250 and gives 1.2.
    for (const Case c : {Case {20, "8.6"}, Case {std::nan(""), "4.0"}, Case {300, "1.2"}, Case {75, "4.0"}}) {
        r.weightKG = c.weight;
        EXPECT_EQ(r.value(DeskRideMetric::wattsPerKilo), c.perKilo) << c.weight;
    }
    // 89.5 rpm rounds away from zero.
    EXPECT_EQ(r.value(DeskRideMetric::cadence), "90");
    EXPECT_EQ(r.secondary(DeskRideMetric::cadence), std::nullopt);
    r.cadenceGoal = 95;
    EXPECT_EQ(r.secondary(DeskRideMetric::cadence), "95");
    // The goal belongs to the live cadence card, so the average card stays without it even when
    // one is set.
    EXPECT_EQ(r.secondary(DeskRideMetric::averageCadence), std::nullopt);

    // Zero cadence is a reading, not a dropout.
    r.sample->cadenceRPM = 0.0;
    EXPECT_EQ(r.value(DeskRideMetric::cadence), "0");
    r.sample->cadenceRPM.reset();
    EXPECT_EQ(r.value(DeskRideMetric::cadence), std::nullopt);
}

TEST(RideReadings, HeartRateZoneIsTheFirstBoundaryAbove)
{
    RideReadings r;
    TrainingZoneSet zones;
    zones.names = {"1", "2", "3", "4", "5"};
    // Four upper bounds separate five zones; the top one has no bound of its own.
    zones.upperBounds = {120, 140, 160, 175};
    r.heartRateZones = zones;
    // The sample must exist before the loop writes a heart rate through it.
    r.sample = TrainerSample {};
    struct Case {
        int bpm;
        int zone;
    };
    // A reading equal to an upper bound stays in the lower zone: 140 is still zone 1 and 141 is
    // zone 2. 190 is above all four bounds and lands in zone 4.
    for (const Case c : {Case {60, 0}, Case {120, 0}, Case {140, 1}, Case {141, 2}, Case {175, 3}, Case {190, 4}}) {
        r.sample->heartRateBPM = c.bpm;
        EXPECT_EQ(r.zone(DeskRideMetric::heartRate), c.zone) << c.bpm;
        // The average heart rate has no zone, even with zones and a live reading present.
        EXPECT_EQ(r.zone(DeskRideMetric::averageHeartRate), std::nullopt);
    }
}

TEST(RideReadings, AveragesSkipDropoutsAndCountZeroCadence)
{
    std::vector<RideRecord> records;
    for (int i = 0; i < 60; ++i) {
        // Each tenth record has no power. Were those six counted as zero, the average would be 180
        // instead of 200.
        RideRecord rec = at(i, i % 10 == 9 ? std::nullopt : std::optional<int>(200));
        // Thirty records at 90 and thirty at 0 average 45, so coasting counts, unlike a dropout.
        rec.sample.cadenceRPM = i < 30 ? 90.0 : 0.0; // coasting half a minute
        // Heart rate is present for the first twenty records alone. The average must stay 150 and
        // not fall to 50 over the whole minute.
        if (i < 20)
            rec.sample.heartRateBPM = 150;
        records.push_back(rec);
    }
    RideReadings r;
    r.ftp = 200;
    r.totals.consume(records);
    EXPECT_EQ(r.value(DeskRideMetric::averagePower), "200");
    EXPECT_EQ(r.details(DeskRideMetric::cadence), (Rows {{"AVG", "45"}, {"MAX", "90"}}));
    EXPECT_EQ(r.details(DeskRideMetric::heartRate), (Rows {{"AVG", "150"}, {"MAX", "150"}}));
}

TEST(RidePowerReading, ToneBandsAndModeTexts)
{
    struct ToneCase {
        std::optional<int> power;
        std::optional<int> target;
        RidePowerReading::Tone tone;
    };
    using T = RidePowerReading::Tone;
    // 5 % of 200 W is 10 W: 9 W off either way is on target, and exactly 10 W off is under or
    // over. A missing power, a missing target or a negative target has no tone.
    for (const ToneCase c : {ToneCase {191, 200, T::onTarget}, ToneCase {209, 200, T::onTarget},
                             ToneCase {190, 200, T::under}, ToneCase {210, 200, T::over},
                             ToneCase {std::nullopt, 200, T::neutral}, ToneCase {200, std::nullopt, T::neutral},
                             ToneCase {5, -10, T::neutral}}) {
        RidePowerReading p;
        p.power = c.power;
        p.target = c.target;
        EXPECT_EQ(p.tone(), c.tone) << c.power.value_or(-1);
    }
    struct ModeCase {
        bool erg;
        double bias;
        std::optional<int> base;
        bool controls;
        const char* mode;
    };
    // 0.996 rounds to 100 % and shows plain ERG, while 1.049 rounds to 105 %. Base watts of 240
    // hide the 85 % that shows without them. With ERG off, the gear shows if the trainer is
    // controlled, otherwise nothing.
    for (const ModeCase c : {ModeCase {true, 0.996, std::nullopt, true, "ERG"},
                             ModeCase {true, 1.049, std::nullopt, true, "ERG 105%"},
                             ModeCase {true, 0.85, std::nullopt, true, "ERG 85%"},
                             ModeCase {true, 0.85, 240, true, "ERG"},
                             ModeCase {false, 1.0, std::nullopt, true, "G12"},
                             ModeCase {false, 1.0, std::nullopt, false, ""}}) {
        // The values fill the fields in the order they are declared, so moving a field in
        // RidePowerReading changes what this line sets.
        RidePowerReading p {200, 200, c.erg, c.bias, c.base, 12, c.controls};
        EXPECT_EQ(p.mode(), c.mode) << c.bias;
        EXPECT_EQ(p.modeHelp(), c.erg ? "ERG holds the target; + and \u2212 change it" : "Virtual gear; + and \u2212 shift");
    }
}

TEST(DeskRideCardLayout, PartsOfTheStoredText)
{
    struct Case {
        const char* text;
        std::optional<std::string> layout;
    };
    // Text without exactly two parts around "|" is refused. An unreadable left part becomes
    // heartRate and an unreadable right part cadence. A repeated metric keeps its left place and
    // the right one changes: to heartRate beside cadence, and to cadence beside heartRate. In the
    // comma list, the unknown "power" is passed over for averagePower.
    for (const Case& c : {Case {"cadence|cadence", "cadence|heartRate"}, Case {"energy", std::nullopt},
                          Case {"a|b|c", std::nullopt}, Case {"|maxPower", "heartRate|maxPower"},
                          Case {"power,averagePower|x", "averagePower|cadence"},
                          Case {"heartRate|heartRate", "heartRate|cadence"}, Case {"", std::nullopt}}) {
        auto parsed = DeskRideCardLayout::parse(c.text);
        EXPECT_EQ(parsed ? std::optional<std::string>(parsed->raw()) : std::nullopt, c.layout) << c.text;
    }
}

TEST(RideSampleReadout, PowerSpeedAndCadenceWhenSent)
{
    TrainerSample s;
    s.powerWatts = 250;
    s.speedKPH = 32.46;
    s.cadenceRPM = 88.6;
    // Speed keeps one decimal, so 32.46 shows as 32.5, while cadence rounds to a whole number.
    EXPECT_EQ(RideSampleReadout::parts(s), (std::vector<std::string> {"250 W", "32.5 km/h", "89 rpm"}));
    s.cadenceRPM.reset();
    EXPECT_EQ(RideSampleReadout::parts(s), (std::vector<std::string> {"250 W", "32.5 km/h"}));
    // Power and speed stay as zeros when the sample holds nothing; cadence is the part that
    // disappears.
    EXPECT_EQ(RideSampleReadout::parts(TrainerSample {}), (std::vector<std::string> {"0 W", "0.0 km/h"}));
}

} // namespace
} // namespace tarvik
