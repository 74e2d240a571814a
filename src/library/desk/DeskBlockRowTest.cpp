/*
 * Checks the texts and numbers that the library's display models produce, by building small
 * workouts or plain values and comparing finished strings, ranges and shares. The helpers
 * `workoutOf` and `fiveZones` give the row tests their input, and the rows made from it feed the
 * hover test, so a change in row starts, cycles or child offsets shows up in both. The remaining
 * tests cover zone bars, card labels, power targets, search hints and summary lines, each without
 * shared state.
 */
#include "library/desk/DeskAverageTarget.h"
#include "library/desk/DeskBlockRow.h"
#include "library/desk/DeskCount.h"
#include "library/desk/DeskSearchHint.h"
#include "library/desk/DeskStepHover.h"
#include "library/desk/DeskSummaryText.h"
#include "library/desk/testing/DeskTestWorkouts.h"
#include "library/desk/DeskToday.h"
#include "library/desk/DeskWorkoutCardRules.h"
#include "library/desk/DeskZoneBarModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

// Six names stand over five bounds, because the last zone has no upper bound. A target equal to a
// bound belongs to the zone that bound closes: 150 W is index 1 and 240 W is index 4.
TrainingZoneSet fiveZones()
{
    TrainingZoneSet zones;
    zones.names = {"Recovery", "Endurance", "Tempo", "Threshold", "VO2", "Anaerobic"};
    zones.upperBounds = {110, 150, 180, 210, 240};
    return zones;
}

Workout workoutOf(std::vector<WorkoutBlock> blocks)
{
    Workout w;
    w.name = "Steps";
    w.blocks = std::move(blocks);
    return w;
}

// At 200 W FTP each fraction turns into a round wattage, such as 0.75 into 150 W. The rows lie end
// to end in seconds, so a wrong length in one row shifts the start of those after it.
TEST(DeskBlockRowTest, RowsOfEachBlockKind)
{
    const auto rows = DeskBlockRow::rows(
        workoutOf({WorkoutBlock::steady(300, 0.75), WorkoutBlock::steady(60, 0.75, 90),
                   WorkoutBlock::ramp(600, 0.5, 0.7, RampKind::warmup), WorkoutBlock::freeRide(120),
                   WorkoutBlock::repeated(4, {WorkoutBlock::steady(60, 1.2), WorkoutBlock::steady(60, 0.5)}),
                   WorkoutBlock::repeated(0, {WorkoutBlock::steady(60, 1.0)}), WorkoutBlock::steady(0, 0.5)}),
        200, fiveZones());
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].title, "Endurance");
    EXPECT_EQ(rows[0].detail, "150 W \u00B7 75 %");
    EXPECT_EQ(rows[0].zone, 1);
    EXPECT_EQ(rows[1].detail, "150 W \u00B7 75 % \u00B7 90 rpm");
    EXPECT_EQ(rows[2].title, "Warm-up");
    EXPECT_EQ(rows[2].detail, "100 \u2192 140 W");
    EXPECT_EQ(rows[2].zone, 1); // the midpoint, 120 W
    EXPECT_EQ(rows[3].title, "Free ride");
    EXPECT_EQ(rows[3].detail, "Ride at your own pace");
    EXPECT_EQ(rows[3].zone, std::nullopt);
    const DeskBlockRow& repeat = rows[4];
    EXPECT_EQ(repeat.title, "4 \u00D7 intervals");
    // Four repetitions of 60 + 60 seconds: the cycle is 120 and the whole row 480.
    EXPECT_EQ(repeat.duration, 480);
    EXPECT_EQ(repeat.cycle, 120);
    EXPECT_EQ(repeat.count, 4);
    // The repeat takes its zone from the 240 W step. The 170 W average of its two steps would give
    // index 2 instead.
    EXPECT_EQ(repeat.zone, 4); // 240 W
    ASSERT_EQ(repeat.children.size(), 2u);
    EXPECT_EQ(repeat.children[1].offset, 60);
    EXPECT_EQ(repeat.children[0].target, "240 W");
    // The sum of the four rows before it: 300 + 60 + 600 + 120.
    EXPECT_EQ(repeat.start, 1080);
    const DeskBlockRow& empty = rows[5];
    EXPECT_EQ(empty.title, "0 \u00D7 intervals");
    // The title keeps the stored 0, while the count reads 1 and the duration stays 0.
    EXPECT_EQ(empty.count, 1);
    EXPECT_EQ(empty.duration, 0);
    // The row's half-open range gets a thousandth of a second, since a range with equal ends would
    // contain no point at all. That sliver is not added to the time line, so both this row and the
    // next start at 1560.
    EXPECT_NEAR(empty.end - empty.start, 0.001, 1e-9);
    EXPECT_EQ(rows[6].start, empty.start); // a zero-length block does not move the next row
}

// A fraction of 1000 at 200 W FTP would be 200,000 W, and -0.5 would be -100 W; both show as 0 W.
// The comparison stops after four characters, so the percent part is left open. The single zone
// name stands against five bounds and must still give the row a title.
TEST(DeskBlockRowTest, WattsOutOfRangeShowZeroAndNamesRunOut)
{
    TrainingZoneSet zones = fiveZones();
    zones.names = {"Only"};
    const auto rows = DeskBlockRow::rows(workoutOf({WorkoutBlock::steady(60, 1000), WorkoutBlock::steady(60, -0.5)}), 200, zones);
    EXPECT_EQ(rows[0].detail.substr(0, 4), "0 W ");
    EXPECT_EQ(rows[1].detail.substr(0, 4), "0 W ");
    EXPECT_EQ(rows[0].title, "Only");
}

// Goes from a time to the hovered step and from a hovered step back to time ranges. The arguments
// of `ofChild` are row, child and repetition, all counted from 0.
TEST(DeskStepHoverTest, HoverBothWays)
{
    const auto rows = DeskBlockRow::rows(
        workoutOf({WorkoutBlock::repeated(4, {WorkoutBlock::steady(60, 1.2), WorkoutBlock::steady(60, 0.5)}),
                   WorkoutBlock::steady(100, 0.5)}),
        200, fiveZones());
    // 250 is two full cycles of 120 plus 10, so it falls in repetition 2, in the first child.
    // Likewise 479 is three cycles plus 119, past the second child's offset of 60.
    EXPECT_EQ(DeskStepHover::at(250, rows), DeskStepHover::ofChild(0, 0, 2));
    EXPECT_EQ(DeskStepHover::at(479, rows), DeskStepHover::ofChild(0, 1, 3));
    EXPECT_EQ(DeskStepHover::at(500, rows), DeskStepHover::ofRow(1));
    // The last row covers 480 up to but not including 580, so its end hits nothing.
    EXPECT_EQ(DeskStepHover::at(580, rows), std::nullopt);
    EXPECT_EQ(DeskStepHover::at(-1, rows), std::nullopt);
    using Ranges = std::vector<std::pair<double, double>>;
    // Without a repetition the child stands for its place in each cycle: 60 plus 0, 120, 240 and
    // 360.
    EXPECT_EQ(DeskStepHover::ofChild(0, 1, std::nullopt).ranges(rows),
              (Ranges {{60, 120}, {180, 240}, {300, 360}, {420, 480}}));
    // One repetition gives one range: 2 × 120 + 60 = 300.
    EXPECT_EQ(DeskStepHover::ofChild(0, 1, 2).ranges(rows), (Ranges {{300, 360}}));
    EXPECT_EQ(DeskStepHover::ofRow(1).ranges(rows), (Ranges {{480, 580}}));
}

// The half second in the first zone gets no segment but still counts in the total of 3600.5, so
// the shares drawn add up to slightly less than 1. Each segment keeps the index of its zone, which
// is why the first one here has index 1 and the second is labelled "Z3".
TEST(DeskZoneBarModelTest, SegmentsOfZonesWithTime)
{
    const DeskZoneBarModel bar({0.5, 1800, 1800}, {"Recovery", "Endurance", "Tempo"});
    ASSERT_EQ(bar.segments.size(), 2u);
    EXPECT_EQ(bar.segments[0].index, 1);
    EXPECT_DOUBLE_EQ(bar.segments[0].share, 1800 / 3600.5);
    EXPECT_EQ(bar.segments[0].percent, "50 %");
    EXPECT_EQ(bar.segments[1].label, "Z3");
    EXPECT_EQ(bar.segments[1].help, "Tempo \u00B7 30:00");
    EXPECT_TRUE(DeskZoneBarModel({0, 0}, {"A"}).segments.empty());
    // Five durations meet three names: the help text falls back to the last name, while the labels
    // go on counting.
    const DeskZoneBarModel past({10, 10, 10, 10, 10}, {"A", "B", "C"});
    EXPECT_EQ(past.segments[4].help.substr(0, 1), "C");
    EXPECT_EQ(past.segments[3].label, "Z4");
}

// Rounded one by one, the shares of a strip could add to 101 %; the strip's percents always add
// to 100 and stay within a point of each share.
TEST(DeskZoneBarModelTest, ThePercentsOfAStripAddUpToAHundred)
{
    struct Case {
        const char* name;
        std::vector<double> durations;
        std::vector<std::string> percents;
    };
    // The expected figures match taking whole percents first and giving the missing points to the
    // largest fractions, the earlier segment winning a tie. In the first case 39.5, 47.5 and 13
    // have whole parts adding to 99, so the first segment gets the extra point. In the second,
    // 56.5, 33.75, 0.75, 0.75 and 8.25 leave three points, which go to the three fractions of .75.
    const Case cases[] = {
        {"three halves up", {790, 950, 260}, {"40 %", "47 %", "13 %"}},
        {"two small zones", {1130, 675, 15, 15, 165}, {"56 %", "34 %", "1 %", "1 %", "8 %"}},
        {"thirds", {600, 600, 600}, {"34 %", "33 %", "33 %"}},
        {"one zone", {0, 2700}, {"100 %"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeskZoneBarModel bar(c.durations, {"A", "B", "C", "D", "E"});
        std::vector<std::string> percents;
        for (const auto& segment : bar.segments)
            percents.push_back(segment.percent);
        EXPECT_EQ(percents, c.percents);
    }
}

TEST(DeskWorkoutCardRulesTest, LabelsCountsAndTexts)
{
    using testing::deskWorkout;
    // With the flag off the label is the category; with it on, the effort level, set by stress per
    // hour. 60 in 60 minutes is just Moderate, 59.9 is Easy, and a workout of no length reads as
    // Easy whatever its stress.
    EXPECT_EQ(DeskWorkoutCardRules::categoryTitle(deskWorkout("a", "Tempo hour", 60, 60), false), "Tempo");
    EXPECT_EQ(DeskWorkoutCardRules::categoryTitle(deskWorkout("a", "Tempo hour", 60, 60), true), "Moderate");
    EXPECT_EQ(DeskWorkoutCardRules::categoryTitle(deskWorkout("a", "Tempo hour", 60, 59.9), true), "Easy");
    EXPECT_EQ(DeskWorkoutCardRules::categoryTitle(deskWorkout("a", "Tempo", 0, 59.9), true), "Easy");
    EXPECT_EQ(DeskWorkoutCardRules::riddenTooltip(3), "You rode this 3\u00D7");
    EXPECT_EQ(DeskWorkoutCardRules::saveTitle(true), "Saved");

    // The values sit on both sides of each change of format. 9999 still has a decimal and rounds
    // up to "10.0k", while 12345 loses its remainder.
    const std::pair<long long, const char*> counts[] = {{0, "0"}, {999, "999"}, {1000, "1.0k"}, {1500, "1.5k"}, {9999, "10.0k"}, {10000, "10k"}, {12345, "12k"}};
    for (const auto& [n, text] : counts)
        EXPECT_EQ(deskCount(n), text);

    EXPECT_EQ(DeskToday::detail(true), "Your plan, or something else");
    EXPECT_EQ(DeskToday::detail(false), "Nothing planned? Try one of these");
    EXPECT_EQ(DeskToday::holdText(180), "Hold 180 W");
    // Each entry is the stored target, the FTP and the expected watts. A stored 0 means the target
    // comes from the FTP, 180 W at 250; other stored values are used directly. Either way the
    // result is held between 50 and 1000 W.
    const std::tuple<int, int, int> targets[] = {{0, 250, 180}, {0, 0, 50}, {0, 1400, 1000}, {30, 250, 50}, {2000, 250, 1000}};
    for (const auto& [stored, ftp, watts] : targets)
        EXPECT_EQ(DeskToday::effectivePowerTarget(stored, ftp), watts);
    EXPECT_EQ(DeskToday::steppedPowerTarget(50, 250, -5), 50);
    EXPECT_EQ(DeskToday::steppedPowerTarget(1000, 250, 5), 1000);
    // A step from an unset target starts at the derived 180 W, not at 0.
    EXPECT_EQ(DeskToday::steppedPowerTarget(0, 250, 5), 185);
}

TEST(DeskSearchHintTest, PartsAndTones)
{
    using Tone = DeskSearchHint::Tone;
    using Parts = std::vector<DeskSearchHint::Part>;
    // "45 min" widens to a window from 10 minutes below to 5 above, and "hard" also admits harder
    // workouts. The faint dot separates the two readings but does not stand before the leftover
    // word.
    EXPECT_EQ(DeskSearchHint::parts(DeskSearchText("45 min hard ramp")),
              (Parts {{"Reading as", Tone::quiet}, {"35\u201350 min", Tone::strong}, {"\u00B7", Tone::faint}, {"Hard or harder", Tone::strong}, {"matching \u201Cramp\u201D", Tone::quiet}}));
    EXPECT_EQ(DeskSearchHint::parts(DeskSearchText("easy")), (Parts {{"Reading as", Tone::quiet}, {"Easy", Tone::strong}}));
    EXPECT_EQ(DeskSearchHint::parts(DeskSearchText("ramp")),
              (Parts {{"Reading as", Tone::quiet}, {"matching \u201Cramp\u201D", Tone::quiet}}));
    // A keyword alone brings up no hint; an effort word beside it does.
    EXPECT_FALSE(DeskSearchHint::shows(DeskSearchText("vo2")));
    EXPECT_TRUE(DeskSearchHint::shows(DeskSearchText("vo2 hard")));
}

// Each step weighs in by its seconds: (600 × 125 + 1800 × 250) / 2400 = 218.75, rounded to 219. A
// ramp counts with its midpoint, and a workout of free riding alone has no average.
TEST(DeskAverageTargetTest, TimeWeightedMeanOfTargets)
{
    EXPECT_EQ(averageTargetWatts(workoutOf({WorkoutBlock::steady(600, 0.5), WorkoutBlock::steady(1800, 1.0)}), 250), 219);
    EXPECT_EQ(averageTargetWatts(workoutOf({WorkoutBlock::freeRide(600)}), 250), std::nullopt);
    EXPECT_EQ(averageTargetWatts(workoutOf({WorkoutBlock::ramp(600, 0.5, 1.0, RampKind::ramp)}), 200), 150);
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

TEST(DeskSummaryTextTest, ChangeStatsAndBars)
{
    EXPECT_EQ(DeskSummaryText::changeLine(3900, RidingSummary::Period::week), "+1h 05m vs last week");
    // A fall is written with the typographic minus sign U+2212, not a hyphen, and no change counts
    // as a plus.
    EXPECT_EQ(DeskSummaryText::changeLine(-2400, RidingSummary::Period::month), "\u221240m vs last month");
    EXPECT_EQ(DeskSummaryText::changeLine(0, RidingSummary::Period::year), "+0m vs last year");
    EXPECT_EQ(DeskSummaryText::barsLabel(RidingSummary::Period::year), "Riding time per month");
    RidingSummary::Totals totals;
    totals.rides = 3;
    totals.distanceKM = 12.5;
    // A NaN stress total must print as 0, and 12.5 km rounds up to 13.
    totals.tss = std::nan("");
    EXPECT_EQ(DeskSummaryText::statsLine(totals), "3 rides \u00B7 13 km \u00B7 0 TSS");
    totals.rides = 1;
    EXPECT_EQ(DeskSummaryText::statsLine(totals), "1 ride \u00B7 13 km \u00B7 0 TSS");
    using Bucket = RidingSummary::Bucket;
    // The tallest bar is 26 high and the others scale to it. 30 seconds against three hours would
    // be about 0.07, so it is raised to 4 to stay visible. A true zero stays 0, and a bucket
    // without a value has no height at all.
    const auto heights = DeskSummaryText::barHeights(
        {Bucket {Date(0), 10800.0, false}, Bucket {Date(1), 30.0, false}, Bucket {Date(2), 0.0, true}, Bucket {Date(3), std::nullopt, false}});
    ASSERT_EQ(heights.size(), 4u);
    EXPECT_DOUBLE_EQ(*heights[0], 26);
    EXPECT_DOUBLE_EQ(*heights[1], 4);
    EXPECT_DOUBLE_EQ(*heights[2], 0);
    EXPECT_FALSE(heights[3]);
    // The scale never divides by less than one second: 0.5 / 1 × 26 = 13, where dividing by its
    // own maximum would give a full bar.
    EXPECT_DOUBLE_EQ(*DeskSummaryText::barHeights({Bucket {Date(0), 0.5, true}})[0], 13);
}

} // namespace
} // namespace tarvik
