// What a ride becomes as a health workout: span, pauses at gaps over 1.5 s, samples over runs of
// 5 and 60 records, and the rides that make none.

#include "integrations/health/AppleHealthError.h"
#include "integrations/health/AppleHealthWorkout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

using Kind = AppleHealthSample::Kind;

// Builds one record stamped `t` seconds, and a reading left out stays nullopt. The tests depend on
// missing and 0 being different, since a zero can still count as a reading.
RideRecord at(double t, std::optional<int> watts = std::nullopt, std::optional<int> heart = std::nullopt,
              std::optional<double> cadence = std::nullopt)
{
    RideRecord r;
    r.timestamp = Date(t);
    r.sample.powerWatts = watts;
    r.sample.heartRateBPM = heart;
    r.sample.cadenceRPM = cadence;
    return r;
}

// Keeps the order of `samples`, so `.at(0)` in the tests is the first run of that kind.
std::vector<AppleHealthSample> ofKind(const AppleHealthWorkout& w, Kind kind)
{
    std::vector<AppleHealthSample> out;
    for (const auto& s : w.samples)
        if (s.kind == kind)
            out.push_back(s);
    return out;
}

TEST(AppleHealthWorkoutTest, OneRecordSpansTheSecondBeforeIt)
{
    // A record stands for the second that ends at its time stamp, so one record at 100 spans 99 to
    // 100. Cadence 90.4 rounds to 90, and 200 W over one second is 200 J, or 0.2 kJ.
    const auto w = AppleHealthWorkout::make("r", {at(100, 200, 130, 90.4)});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->start, Date(99));
    EXPECT_EQ(w->end, Date(100));
    EXPECT_TRUE(w->pauses.empty());
    // Vectors compare in order, so this also fixes the order of the kinds for a ride of a single
    // run.
    const std::vector<AppleHealthSample> expected {{Kind::heartRate, Date(99), Date(100), 130},
                                                   {Kind::cyclingPower, Date(99), Date(100), 200},
                                                   {Kind::cyclingCadence, Date(99), Date(100), 90},
                                                   {Kind::activeEnergy, Date(99), Date(100), 0.2}};
    EXPECT_EQ(w->samples, expected);
}

TEST(AppleHealthWorkoutTest, AGapOverOneAndAHalfSecondsIsAPause)
{
    // Records at 0 to 9, then 12 to 16. The step from 9 to 12 is a gap, and because the record at
    // 12 covers 11 to 12, the pause runs from 9 to 11 and not up to 12.
    std::vector<RideRecord> records;
    for (int i = 0; i < 10; ++i)
        records.push_back(at(i, 100));
    for (int i = 0; i < 5; ++i)
        records.push_back(at(12 + i, 100));
    const auto w = AppleHealthWorkout::make("r", records);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->pauses.size(), 1u);
    EXPECT_EQ(w->pauses[0], AppleHealthWorkout::Interval(Date(9), Date(11)));
    // Two runs of five in the first segment, one in the second; an energy sample per segment.
    EXPECT_EQ(ofKind(*w, Kind::cyclingPower).size(), 3u);
    EXPECT_EQ(ofKind(*w, Kind::activeEnergy).size(), 2u);

    // The limit itself does not split: a step of 1.5 s keeps one segment, 1.6 s makes a pause.
    for (const auto& [step, splits] : {std::pair {1.5, false}, std::pair {1.6, true}}) {
        const auto two = AppleHealthWorkout::make("r", {at(0, 1), at(step, 1)});
        EXPECT_EQ(two->pauses.size(), splits ? 1u : 0u) << step;
    }
    // A step backwards never splits, and spans stay inside the workout.
    const auto back = AppleHealthWorkout::make("r", {at(10, 100), at(5, 100)});
    // The record at 5 would cover 4 to 5, before the workout's start at 9. The end stays at the
    // latest time, 10, though the last record is earlier, and every sample is held inside 9 to 10
    // with its start no later than its end.
    EXPECT_TRUE(back->pauses.empty());
    EXPECT_EQ(back->start, Date(9));
    EXPECT_EQ(back->end, Date(10));
    for (const auto& s : back->samples) {
        EXPECT_GE(s.start, back->start);
        EXPECT_LE(s.end, back->end);
        EXPECT_LE(s.start, s.end);
    }
}

TEST(AppleHealthWorkoutTest, MeansRoundHalvesAwayAndZeroReadingsCountOnlyWhereTheyShould)
{
    // Heart rate leaves out the zero and the two missing readings: (120 + 121) / 2 = 120.5, which
    // rounds to 121. Power and cadence count zeros, so each gives a sample of value 0, while
    // energy of zero gives no sample.
    const auto w = AppleHealthWorkout::make("r", {at(0, 0, 0, 0.0), at(1, 0, 120, 0.0), at(2, 0, 121, 0.0),
                                                  at(3, 0), at(4, 0)});
    EXPECT_EQ(ofKind(*w, Kind::heartRate).at(0).value, 121);
    EXPECT_EQ(ofKind(*w, Kind::cyclingPower).at(0).value, 0);
    EXPECT_EQ(ofKind(*w, Kind::cyclingCadence).at(0).value, 0);
    EXPECT_TRUE(ofKind(*w, Kind::activeEnergy).empty());
    // A heart rate of 0 is the only reading here, so no kind has anything to average.
    const auto noHeart = AppleHealthWorkout::make("r", {at(0, std::nullopt, 0)});
    EXPECT_TRUE(noHeart->samples.empty());
}

TEST(AppleHealthWorkoutTest, EnergyIsTheWattSecondsOfSixtyRecordsInKilojoules)
{
    // The first 60 records give 60 x 200 = 12000 J, or 12 kJ. The one left over forms its own
    // short run of 0.2 kJ, and as its record is stamped 60, that run starts at 59.
    std::vector<RideRecord> records;
    for (int i = 0; i < 61; ++i)
        records.push_back(at(i, 200));
    const auto energy = ofKind(*AppleHealthWorkout::make("r", records), Kind::activeEnergy);
    ASSERT_EQ(energy.size(), 2u);
    EXPECT_DOUBLE_EQ(energy[0].value, 12.0);
    EXPECT_DOUBLE_EQ(energy[1].value, 0.2);
    EXPECT_EQ(energy[1].start, Date(59));
}

TEST(AppleHealthWorkoutTest, NoRecordsOrATimeThatIsNotFiniteMakeNoWorkout)
{
    EXPECT_FALSE(AppleHealthWorkout::make("r", {}));
    // One bad time stamp is enough to refuse the whole ride, even after a good record.
    EXPECT_FALSE(AppleHealthWorkout::make("r", {at(0, 100), at(std::numeric_limits<double>::quiet_NaN(), 100)}));
    EXPECT_FALSE(AppleHealthWorkout::make("r", {at(std::numeric_limits<double>::infinity())}));
    EXPECT_TRUE(AppleHealthWorkout::make("r", {at(0)}));
}

TEST(AppleHealthWorkoutTest, KindsReadTheirCaseNamesAndErrorsTheirTexts)
{
    // Each name must parse back to its own kind. `read` already starts as activeEnergy, so for
    // that kind the returned bool is what shows the parse worked.
    for (const Kind kind : allAppleHealthSampleKinds) {
        Kind read = Kind::activeEnergy;
        EXPECT_TRUE(parse(toString(kind), &read));
        EXPECT_EQ(read, kind);
    }
    Kind untouched = Kind::heartRate;
    // An unknown name is told by the return value, without an exception.
    EXPECT_FALSE(parse("distance", &untouched));
    EXPECT_EQ(AppleHealthError(AppleHealthError::Kind::notSaved).description(), "Apple Health did not save the workout.");
    EXPECT_EQ(AppleHealthError(AppleHealthError::Kind::unavailableNow).description(),
              "Apple Health can't be written while the iPhone is locked.");
}

} // namespace
} // namespace tarvik
