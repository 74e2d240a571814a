/*
 * Checks the profile chart's data, memo, plot frame and plan columns, and the marks drawn on top
 * of them. Rides are built from stretches of identical seconds, so the expected scales, ticks and
 * counts can be worked out by hand. The memo test is one sequence of calls on the same object, in
 * which each expected build count depends on the calls before it.
 */
#include "ride/page/DeskRideProfileData.h"

#include "ride/analysis/testing/RideTestRides.h"
#include "ride/page/RideProfileMarks.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test_rides::Second;

TEST(DeskRideProfileDataTest, ScalesOfEmptyAndRealRides)
{
    const DeskRideProfileData empty({}, std::nullopt, 1, std::nullopt);
    EXPECT_FALSE(empty.hasWatts);
    EXPECT_FALSE(empty.hasHeartRate);
    EXPECT_EQ(empty.heartRateScale, (std::pair<double, double> {70, 200}));
    EXPECT_EQ(empty.ceiling, 100);
    EXPECT_EQ(empty.heartRateTicks(), (std::vector<int> {90, 120, 150, 180}));

    const auto records = test_rides::ride({{10, Second {.watts = 280, .bpm = 95}}, {10, Second {.watts = 100, .bpm = 172}}});
    const DeskRideProfileData d(records, std::nullopt, 1, 300);
    // The FTP decides this, not the 280 W peak, which alone would give 291.2 and round up to 300.
    EXPECT_EQ(d.ceiling, 350);
    // 95 - 20 = 75 rounds down to 70, and 172 + 25 = 197 rounds up to 200, which happens to equal
    // the default scale.
    EXPECT_EQ(d.heartRateScale, (std::pair<double, double> {70, 200}));
    EXPECT_TRUE(d.hasWatts);
}

TEST(DeskRideProfileDataTest, TimeTicksEndAtTheLength)
{
    EXPECT_EQ(DeskRideProfileData::timeTicks(1850), (std::vector<int> {0, 300, 600, 900, 1200, 1500, 1850}));
    EXPECT_EQ(DeskRideProfileData::timeTicks(2000), (std::vector<int> {0, 300, 600, 900, 1200, 1500, 1800, 2000}));
    // The tick loop stops before the length, so 3600 appears once even though it is a multiple of
    // the 600 s spacing.
    EXPECT_EQ(DeskRideProfileData::timeTicks(3600), (std::vector<int> {0, 600, 1200, 1800, 2400, 3000, 3600}));
    EXPECT_EQ(DeskRideProfileData::timeTicks(0), (std::vector<int> {0}));
}

TEST(DeskRideProfileDataTest, MemoRebuildsOnlyWhatAChangeAffects)
{
    const auto records = test_rides::ride({{600, Second {.watts = 200, .bpm = 140, .cadence = 90}}});
    DeskRideProfileMemo memo;
    // Plain auto copies the result; a reference would show the later smoothing and make the heart
    // rate comparison below meaningless.
    const auto first = memo.data(records, std::nullopt, 1, 250);
    EXPECT_EQ(memo.seriesBuilt(), 4);
    memo.data(records, std::nullopt, 1, 250);
    EXPECT_EQ(memo.seriesBuilt(), 4);
    const auto smoothed = memo.data(records, std::nullopt, 30, 250);
    EXPECT_EQ(memo.seriesBuilt(), 6); // power and cadence
    EXPECT_EQ(smoothed.heartRate, first.heartRate);
    EXPECT_EQ(smoothed, DeskRideProfileData(records, std::nullopt, 30, 250));
    memo.data(records, std::nullopt, 30, 300);
    EXPECT_EQ(memo.seriesBuilt(), 6); // a new FTP only rescales
    const std::vector<std::optional<int>> plan(600, 180);
    // Only the targets are rebuilt for the new plan, yet the whole result must equal one built
    // from nothing, which also covers the rescaling.
    EXPECT_EQ(memo.data(records, plan, 30, 300), DeskRideProfileData(records, plan, 30, 300));
    EXPECT_EQ(memo.seriesBuilt(), 7);
}

TEST(DeskRideProfileDataTest, FrameColumnsAndOutline)
{
    // The plot is 400 points wide for 100 s, so each second takes 4 points and two columns.
    DeskRidePlotFrame frame {480, 200, 100, 400, {70, 200}, 10, 20};
    // Point 0 lies left of the plot, which starts at 40, and clamps to the first second; point
    // 1000 works out as second 240 and clamps to the last.
    EXPECT_EQ(frame.second(0), 0);
    EXPECT_EQ(frame.second(1000), 99);
    std::vector<std::optional<double>> targets(100, 200.0);
    for (int i = 40; i < 60; ++i)
        targets[static_cast<std::size_t>(i)] = std::nullopt;
    const auto columns = RidePlanColumns::columns(targets, frame);
    EXPECT_EQ(columns.size(), 160u); // 200 columns of 2 points over 100 s, the 40 over the planless 20 s skipped
    for (const auto& c : columns)
        EXPECT_TRUE(c.to <= 40 || c.from >= 60);
    RideBlock free;
    free.shape = RideBlock::Shape::free;
    free.start = 10;
    free.end = 20;
    // The targets do cover seconds 10 to 20, but a free block ignores them and gets the four
    // corners of the full-height box.
    EXPECT_EQ(RidePlanColumns::outline(free, targets, frame).size(), 4u);
}

TEST(RideProfileMarksTest, TidyMarkersAndReadout)
{
    using B = RideProfileMarks::Band;
    // Bands 10 apart are joined whatever their order. Bands 20 apart stay separate and the one of
    // length 5 is dropped, though a band that short is kept when it is the only one.
    EXPECT_EQ(RideProfileMarks::tidy({{15, 30}, {0, 5}}), (std::vector<B> {{0, 30}}));
    EXPECT_EQ(RideProfileMarks::tidy({{0, 5}, {25, 40}}), (std::vector<B> {{25, 40}}));
    EXPECT_EQ(RideProfileMarks::tidy({{0, 5}}), (std::vector<B> {{0, 5}}));

    RideAnalysis a;
    RideStep s;
    s.kind = RideStep::Kind::work;
    s.number = 1;
    s.start = 0;
    s.end = 100;
    s.targetFromWatts = 250;
    s.averagePowerWatts = 240;
    // The list holds a copy, so s can be changed and added again as the second step.
    a.steps = {s};
    s.number = 2;
    s.start = 10;
    s.end = 110; // its badge 10 points after the first
    a.steps.push_back(s);
    const auto markers = RideProfileMarks::markers(a, [](int second) { return 100.0 + second; });
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_FALSE(markers[0].share); // the next badge leaves no room for the share text

    const auto records = test_rides::ride({{100, Second {.watts = 240, .target = 250}}, {20, Second {.watts = 100}}});
    const DeskRideProfileData data(records, std::nullopt, 1, 250);
    TrainingZoneSet zones {{"a", "b"}, {200}, 250, {}, Date(0)};
    // Only the first step is passed; the second runs from 10 to 110 and covers second 50 as well.
    const auto inStep = RideProfileMarks::readout(50, data, {a.steps[0]}, {}, zones);
    EXPECT_EQ(inStep.title, "Interval 1");
    ASSERT_EQ(inStep.rows.size(), 2u);
    EXPECT_EQ(inStep.rows[0].value, "240 W");
    ASSERT_TRUE(inStep.rows[0].share);
    EXPECT_EQ(inStep.rows[1].ink, RidePageInk::ofZone(1));
    // Second 110 is within the 120 recorded seconds but past the step's end at 100, so the title
    // falls back to the ride.
    const auto after = RideProfileMarks::readout(110, data, {a.steps[0]}, {}, zones);
    EXPECT_EQ(after.title, "Ride");
    EXPECT_EQ(after.time, "1:50");
}

} // namespace
} // namespace tarvik
