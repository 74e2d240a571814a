/*
 * Checks the sheet's rules with fixed numbers, mostly at the edges where a result changes: the
 * battery threshold, the ends of the profile, and missing or extreme values.
 */
#include "library/desk/DeskWorkoutSheetRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

using namespace DeskWorkoutSheetRules;

TEST(DeskWorkoutSheetRulesTest, TheBatteryNoteAsksForWhatTheWorkoutNeeds)
{
    // One hour needs 25 + 10 = 35. An hour and a half needs 47.5, which shows the rounding up, and
    // a negative length gives the same as zero.
    EXPECT_EQ(batteryNeeded(3600), 35);
    EXPECT_EQ(batteryNeeded(5400), 48);
    EXPECT_EQ(batteryNeeded(0), 10);
    EXPECT_EQ(batteryNeeded(-50), 10);
    struct Case {
        bool canStart;
        std::optional<int> percent;
        bool charging;
        bool shows;
    };
    // The first two cases sit on either side of the 35 needed for one hour. Each of the other
    // three fails one condition: charging, unable to start, no reading.
    for (const Case c : {Case {true, 34, false, true}, Case {true, 35, false, false}, Case {true, 5, true, false},
                         Case {false, 5, false, false}, Case {true, std::nullopt, false, false}})
        EXPECT_EQ(showsBatteryNote(c.canStart, c.percent, c.charging, 3600), c.shows) << c.percent.value_or(-1);
    EXPECT_EQ(batteryHeadline(), "Plug in your computer first.");
    EXPECT_EQ(batteryDetail(30, 5400), "30% battery may not last this 1h 30m ride.");
}

TEST(DeskWorkoutSheetRulesTest, PointingAtTheProfileMapsInsideTheWorkout)
{
    // The right edge stops at 0.999, just inside the workout's end.
    EXPECT_DOUBLE_EQ(profileTime(664, 664, 3600), 3600 * 0.999);
    EXPECT_DOUBLE_EQ(profileTime(332, 664, 3600), 1800);
    EXPECT_DOUBLE_EQ(profileTime(-10, 664, 3600), 0);
    EXPECT_DOUBLE_EQ(profileTime(332, 664, 0.5), 0.5) << "a workout of 1 s or less maps as 1 s";
    EXPECT_DOUBLE_EQ(profileTime(0.5, 0, 100), 50) << "without a width the x itself is the fraction";
}

TEST(DeskWorkoutSheetRulesTest, HeaderAndNumbers)
{
    CatalogWorkout item;
    item.workout.name = "W";
    item.workout.author = "Own";
    EXPECT_EQ(author(item), "Own");
    item.author = "Catalogue";
    EXPECT_EQ(author(item), "Catalogue") << "the entry's author wins";
    // Empty is not the same as unset: the workout's "Own" does not come back.
    item.author = "";
    EXPECT_FALSE(author(item));
    EXPECT_EQ(byLine("Velmora"), "by Velmora");
    EXPECT_EQ(ftpLabel(250), "FTP 250 W");
    EXPECT_EQ(tssText(49.5), "50");
    EXPECT_EQ(tssText(std::nan("")), "0");
    // A value too large for the integer type ends at the largest signed 64-bit number.
    EXPECT_EQ(tssText(1e308), "9223372036854775807");
    Workout free;
    free.blocks = {WorkoutBlock::freeRide(600)};
    EXPECT_EQ(averagePowerText(free, 250), "—");
    Workout steady;
    steady.blocks = {WorkoutBlock::steady(600, 0.8)};
    EXPECT_EQ(averagePowerText(steady, 250), "200 W");
}

} // namespace
} // namespace tarvik
