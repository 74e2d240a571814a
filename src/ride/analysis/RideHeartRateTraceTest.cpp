/*
 * Checks the heart-rate line and its scale, then the planned targets of a workout and how the mini
 * trace takes them up. The rides are built in memory, one record per second, so the expected
 * numbers can be worked out by hand.
 */
#include "ride/analysis/RideHeartRateTrace.h"

#include "ride/analysis/RideMiniTrace.h"
#include "ride/analysis/testing/RideTestRides.h"
#include "ride/analysis/RideTraceSampling.h"
#include "training/TrainingZoneSet.h"
#include "training/Workout.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

using namespace test_rides;

// The current size of the list is the next record's second, so the readings lie one second apart
// from 0.
std::vector<RideRecord> beats(const std::vector<std::optional<int>>& bpm)
{
    std::vector<RideRecord> out;
    for (const auto& b : bpm)
        out.push_back(record(static_cast<int>(out.size()), {.bpm = b}));
    return out;
}

TEST(RideHeartRateTraceTest, DisplayRangeRoundsToTens)
{
    const RideHeartRateTrace wide(beats({95, 130, 172}));
    EXPECT_EQ(wide.lowerBPM, 80);
    EXPECT_EQ(wide.upperBPM, 190);
    const RideHeartRateTrace none(beats({std::nullopt, 0}));
    EXPECT_TRUE(none.runs.empty());
    EXPECT_EQ(none.lowerBPM, 50);
    EXPECT_EQ(none.upperBPM, 160);
    const RideHeartRateTrace flat(beats({100, 100}));
    EXPECT_EQ(flat.lowerBPM, 90);
    EXPECT_EQ(flat.upperBPM, 120);
    // A missing reading breaks the run; 0 bpm is no reading.
    EXPECT_EQ(RideHeartRateTrace(beats({120, 0, 121})).runs.size(), 2u);
}

TEST(RideHeartRateTraceTest, ScaleFollowsTheZones)
{
    const RideHeartRateTrace trace(beats({95, 172}));
    EXPECT_EQ(trace.scale(std::nullopt), (std::pair {80.0, 190.0}));
    TrainingZoneSet zones;
    // A zone set without bounds counts as no zones, so the display range is used.
    EXPECT_EQ(trace.scale(zones), (std::pair {80.0, 190.0}));
    zones.upperBounds = {120, 140, 155, 170};
    // The low end is the lowest reading, 95, as it lies under 0.8 * 120 = 96. The top is 170 /
    // 0.9, rounded to 189, until a reference replaces it below.
    EXPECT_EQ(trace.scale(zones), (std::pair {95.0, 189.0}));
    zones.reference = 190;
    EXPECT_EQ(trace.scale(zones), (std::pair {95.0, 190.0}));
    // The low end is never above 0.8 of the top of zone 1.
    EXPECT_EQ(RideHeartRateTrace(beats({150})).scale(zones).first, 96.0);
    EXPECT_EQ(RideHeartRateTrace(std::vector<RideRecord> {}).scale(zones).first, 96.0);
}

TEST(RideHeartRateTraceTest, PlannedTargetsOfAWorkout)
{
    Workout ramp;
    ramp.blocks = {WorkoutBlock::ramp(100, 0.5, 1.0, RampKind::ramp)};
    // Each of the two slices lasts 50 s and takes the target at its middle: at 25 s the ramp is at
    // 0.625 of 200 W, so 125 W, and at 75 s at 0.875, so 175 W.
    EXPECT_EQ(plannedTargets(ramp, 200, 100, 2), (std::vector<std::optional<double>> {125.0, 175.0}));
    // A zero FTP, a zero or NaN duration and a zero slice count each give an empty list, not a
    // list of absent targets.
    EXPECT_TRUE(plannedTargets(ramp, 0, 100, 2).empty());
    EXPECT_TRUE(plannedTargets(ramp, 200, 0, 2).empty());
    EXPECT_TRUE(plannedTargets(ramp, 200, std::numeric_limits<double>::quiet_NaN(), 2).empty());
    EXPECT_TRUE(plannedTargets(ramp, 200, 100, 0).empty());
    Workout free;
    free.blocks = {WorkoutBlock::freeRide(50), WorkoutBlock::steady(50, 1.0)};
    // Slices in the free ride and past the last segment have none.
    EXPECT_EQ(plannedTargets(free, 200, 200, 4), (std::vector<std::optional<double>> {std::nullopt, 200.0, std::nullopt, std::nullopt}));
}

TEST(RideHeartRateTraceTest, MiniTraceTakesThePlanOnlyWithoutRecordedTargets)
{
    const RideMiniTrace empty {std::vector<RideRecord> {}};
    EXPECT_TRUE(empty.targets.empty());
    EXPECT_TRUE(empty.power.empty());
    EXPECT_EQ(empty.peak, 0);
    EXPECT_EQ(empty.duration, 1);

    Workout steady;
    steady.blocks = {WorkoutBlock::steady(600, 1.5)};
    const RideMiniTrace plain(ride({{600, {.watts = 100}}}));
    const auto planned = plain.planned(RideMiniTrace::Plan {steady, 200});
    ASSERT_EQ(planned.targets.size(), 120u);
    EXPECT_EQ(planned.targets.front(), 300.0);
    // The planned 300 W (1.5 * 200) lies above the ridden 100 W, so the peak rises with the plan
    // while the power line stays as it was.
    EXPECT_EQ(planned.peak, 300.0);
    EXPECT_EQ(planned.power, plain.power);
    EXPECT_EQ(plain.planned(std::nullopt), plain);

    const RideMiniTrace recorded(ride({{600, {.watts = 100, .target = 150}}}));
    // The ride has targets of its own, so the plan changes nothing.
    EXPECT_EQ(recorded.planned(RideMiniTrace::Plan {steady, 200}), recorded);

    // A damaged last time reads as a ride of 1 s.
    auto damaged = ride({{10, {.watts = 100}}});
    damaged.back().elapsed = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(RideMiniTrace(damaged).duration, 1);
}

} // namespace
} // namespace tarvik
