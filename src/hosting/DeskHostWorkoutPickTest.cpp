/*
 * Checks the picker's rows, its empty texts, the minutes of a picked workout and the two text
 * lines. The row tests share one small library whose entries sit on either side of the limits,
 * while the others build a single workout with item().
 */
#include "hosting/DeskHostWorkoutPick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// One steady block carries the whole duration, so `seconds` is the workout's total length.
CatalogWorkout item(std::string id, std::string name, double seconds)
{
    return CatalogWorkout::builtIn(std::move(id), Workout {std::move(name), std::nullopt, std::nullopt, {WorkoutBlock::steady(seconds, 0.8)}});
}

// Folds a row into its id plus a star when selected, so one comparison covers content, order and
// selection.
std::vector<std::string> ids(const std::vector<DeskHostWorkoutRow>& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row.item.id + (row.selected ? "*" : ""));
    return out;
}

// The lengths probe the limits: "short" at 14:30 is offered and "tiny" at 14:00 is not, while
// "long" is one second over twelve hours. "twin" repeats the name of "ss" under another id.
const std::vector<CatalogWorkout> library {
    item("ss", "Sweet Spot Builder", 3600),
    item("short", "Sweet Spot Short", 14 * 60 + 30),
    item("tiny", "Sweet Spot Tiny", 14 * 60),
    item("vo2", "VO2 Ladders", 45 * 60 + 1),
    item("twin", "Sweet Spot Builder", 90 * 60),
    item("long", "Century Base", 12 * 3600 + 1),
    CatalogWorkout::builtIn("free", Workout {"Free ride", std::nullopt, std::nullopt, {WorkoutBlock::freeRide(21600)}}),
};

TEST(DeskHostWorkoutPickTest, SearchAndSelectionFollowTheQueryAndTheChosenName)
{
    struct Case {
        const char* query;
        std::optional<std::string> selected;
        std::vector<std::string> rows;
    };
    // "tiny", "century" and "free" each match a name in the library and still give no rows, so a
    // search cannot bring back a workout that may not be hosted. A selected name that the query
    // filters out, or that is not in the library, marks nothing.
    const std::vector<Case> cases {
        // In library order; too short, too long and the six-hour free ride are never offered.
        {"", std::nullopt, {"ss", "short", "vo2", "twin"}},
        // Every word, any case, anywhere in the name.
        {"spot SWEET", std::nullopt, {"ss", "short", "twin"}},
        {"  ladders ", std::nullopt, {"vo2"}},
        {"tiny", std::nullopt, {}},
        {"century", std::nullopt, {}},
        {"free", std::nullopt, {}},
        // Selection is by name: both workouts named alike are marked.
        {"", std::string("Sweet Spot Builder"), {"ss*", "short", "vo2", "twin*"}},
        {"ladders", std::string("Sweet Spot Builder"), {"vo2"}},
        {"", std::string("Not in the library"), {"ss", "short", "vo2", "twin"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(DeskHostWorkoutPick::rows(library, c.query, c.selected)), c.rows) << "query \"" << c.query << '"';
}

// An empty result looks the same in both cases, so emptyText() has to be told whether the library
// itself is empty.
TEST(DeskHostWorkoutPickTest, AnEmptyListSaysWhetherTheLibraryIsLoadingOrNothingMatches)
{
    EXPECT_TRUE(DeskHostWorkoutPick::rows({}, "anything", std::nullopt).empty());
    EXPECT_EQ(DeskHostWorkoutPick::emptyText(true), "Your library is still loading.");
    EXPECT_EQ(DeskHostWorkoutPick::emptyText(false), "No workout matches.");
}

TEST(DeskHostWorkoutPickTest, APickedWorkoutSetsTheRideLengthInWholeMinutesRoundedUp)
{
    // 3600 + 3560 seconds are 119.33 minutes and give 120. A single second past 45 minutes already
    // gives 46, and both 0 and 20 seconds end at the minimum of 1.
    const std::vector<std::pair<double, int>> cases {
        {14 * 60 + 30, 15},
        {45 * 60 + 1, 46},
        {3600, 60},
        {3600 + 59 * 60 + 20, 120},
        {0, 1},
        {20, 1},
    };
    for (const auto& [seconds, minutes] : cases)
        EXPECT_EQ(DeskHostWorkoutPick::minutes(item("w", "W", seconds).workout), minutes) << seconds << " s";
}

TEST(DeskHostWorkoutPickTest, TheLinesTellTheLengthAndHowTheWorkoutIsRidden)
{
    // 3900 seconds are 65 minutes: the minutes are padded to two digits after an hour, and the
    // hour is left out below one.
    EXPECT_EQ(DeskHostWorkoutPick::boxLine(item("w", "W", 3900).workout), "1h 05m · Everyone in ERG at their own FTP, kept together");
    EXPECT_EQ(DeskHostWorkoutPick::cardLine(item("w", "W", 45 * 60).workout), "45m · ERG at your FTP, everyone on the same step");
    EXPECT_EQ(DeskHostWorkoutPick::cardLine(item("w", "W", 90 * 60).workout), "1h 30m · ERG at your FTP, everyone on the same step");
}

} // namespace
} // namespace tarvik
