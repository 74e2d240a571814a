/*
 * Checks how workouts are classified, labelled and ordered: category, length range, effort level
 * and sort key. Most tests run a table of cases whose values sit on or next to a limit, so a
 * shifted limit or a changed comparison fails a named row. Workouts come from `deskWorkout`, which
 * takes id, name, minutes and stress, then likes and intensity where a test needs them.
 */
#include "library/desk/DeskCategory.h"
#include "library/desk/DeskEffort.h"
#include "library/desk/DeskLength.h"
#include "library/desk/DeskSortKey.h"
#include "library/desk/testing/DeskTestWorkouts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

using testing::deskWorkout;

// Rows with a keyword carry an intensity, and in one case a listed type, that would lead to
// another category, so they pass only if the name wins. The "Morning" rows have no keyword: two
// show the listed type beating the intensity, the rest walk through the intensity bands.
TEST(DeskCategoryTest, NamesListedTypesAndIntensity)
{
    struct Case {
        const char* name;
        std::optional<WorkoutType> listed;
        double intensity;
        DeskCategory expected;
    };
    const Case cases[] = {
        {"FTP test", std::nullopt, 0.9, DeskCategory::test},
        {"Sweet spot tempo", std::nullopt, 0.5, DeskCategory::sweetSpot},
        {"Tempo Sweet-Spot Blend", std::nullopt, 1.2, DeskCategory::sweetSpot},
        {"Over-Unders", std::nullopt, 0.5, DeskCategory::threshold},
        {"VO2max", std::nullopt, 0.5, DeskCategory::vo2},
        {"VO\u2082 max", std::nullopt, 0.85, DeskCategory::vo2}, // written with a subscript two
        {"VO\u00B2 repeats", std::nullopt, 0.85, DeskCategory::vo2},
        {"Z\u2082 spin", std::nullopt, 0.5, DeskCategory::endurance},
        {"Microbursts", std::nullopt, 0.5, DeskCategory::sprint},
        {"Tabata", std::nullopt, 0.5, DeskCategory::sprint},
        {"RECOVERY ride", WorkoutType::sprint, 1.2, DeskCategory::recovery},
        {"Rec\u00F3very spin", std::nullopt, 1.2, DeskCategory::recovery},
        {"Long Z2", std::nullopt, 0.9, DeskCategory::endurance},
        {"Supertempo", std::nullopt, 0.5, DeskCategory::recovery}, // "tempo" inside a word names nothing
        {"Morning", WorkoutType::vo2max, 0.5, DeskCategory::vo2},
        {"Morning", WorkoutType::endurance, 1.2, DeskCategory::endurance},
        {"Morning", std::nullopt, 0.59, DeskCategory::recovery},
        {"Morning", std::nullopt, 0.6, DeskCategory::endurance},
        {"Morning", std::nullopt, 0.8, DeskCategory::tempo},
        {"Morning", std::nullopt, 0.85, DeskCategory::sweetSpot},
        {"Morning", std::nullopt, 0.95, DeskCategory::threshold},
        {"Morning", std::nullopt, 1.0, DeskCategory::vo2},
        {"Morning", std::nullopt, 1.05, DeskCategory::sprint},
        {"Morning", std::nullopt, std::nan(""), DeskCategory::sprint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogWorkout item = deskWorkout("remote:1", c.name, 60, 50, 0, c.intensity);
        // Set separately, since the helper call above is not given a listed type.
        item.listedType = c.listed;
        EXPECT_EQ(DeskCategories::of(item), c.expected);
    }
}

TEST(DeskCategoryTest, RawValuesAreTheEnglishTitles)
{
    EXPECT_EQ(DeskCategories::fromRaw("Sweet spot"), DeskCategory::sweetSpot);
    EXPECT_EQ(DeskCategories::fromRaw("VO2 max"), DeskCategory::vo2);
    // Raw values match by exact characters, so a small first letter finds nothing.
    EXPECT_EQ(DeskCategories::fromRaw("sweet spot"), std::nullopt);
    EXPECT_EQ(DeskCategories::title(DeskCategory::test), "Tests");
    // The sort key's raw value holds an en dash; the same text with a hyphen is unknown.
    EXPECT_EQ(DeskSortKeys::fromRaw("Name A\u2013Z"), DeskSortKey::name);
    EXPECT_EQ(DeskSortKeys::fromRaw("Name A-Z"), std::nullopt);
    EXPECT_EQ(DeskSortKeys::title(DeskSortKey::recommended), "Popular");
}

TEST(DeskLengthTest, TitlesWindowsAndPresets)
{
    struct Case {
        DeskLengthRange range;
        const char* title;
        const char* presetTitle;
    };
    // An upper end of 180 or more reads as open, so 90 to 180 is "90+ min". A lower end of 0 or
    // 0.5 is dropped and leaves the "≤" form, but a range open at both ends keeps its "0+".
    const Case cases[] = {
        {{0, 180}, "0+ min", "Any length"},
        {{0, 30}, "\u226430 min", "Up to 30 min"},
        {{0.5, 45}, "\u226445 min", "\u226445 min"},
        {{30, 45}, "30\u201345 min", "30\u201345 min"},
        {{90, 180}, "90+ min", "90 min and longer"},
        {{20, 200}, "20+ min", "20 min and longer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(DeskLength::title(c.range), c.title);
        EXPECT_EQ(DeskLength::presetTitle(c.range), c.presetTitle);
    }
    // The window reaches from 10 minutes below to 5 above, with ends on multiples of five and none
    // below 0: 12 gives 0 to 15 rather than 2 to 17.
    const std::pair<int, DeskLengthRange> windows[] = {
        {30, {20, 35}}, {45, {35, 50}}, {60, {50, 65}}, {12, {0, 15}}, {180, {170, 185}}, {0, {0, 5}}};
    for (const auto& [minutes, range] : windows) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(DeskLength::window(minutes), range);
    }
    // Windows fed back into the title: 170 to 185 passes the 180 mark and so reads as open.
    EXPECT_EQ(DeskLength::title(DeskLength::window(12)), "\u226415 min");
    EXPECT_EQ(DeskLength::title(DeskLength::window(180)), "170+ min");
    ASSERT_EQ(DeskLength::presets().size(), 5u);
    EXPECT_EQ(DeskLength::presets()[1], (DeskLengthRange {30, 45}));
}

// The level follows stress per hour, not the total: 45 in 30 minutes is 90 an hour and hard, while
// 60 in an hour is moderate. Zero or negative minutes give no usable rate and count as easy. A
// limit belongs to the level above it, so exactly 60 is no longer easy.
TEST(DeskEffortTest, LevelsByStressPerHour)
{
    struct Case {
        double minutes;
        double tss;
        WorkoutDifficulty level;
    };
    const Case cases[] = {
        {0, 500, WorkoutDifficulty::easy},
        {60, 59.9, WorkoutDifficulty::easy},
        {60, 60, WorkoutDifficulty::moderate},
        {60, 79.9, WorkoutDifficulty::moderate},
        {30, 45, WorkoutDifficulty::hard},
        {60, 100, WorkoutDifficulty::veryHard},
        {-10, 10, WorkoutDifficulty::easy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tss);
        EXPECT_EQ(DeskEffort::level(deskWorkout("a", "A", c.minutes, c.tss)), c.level);
    }
    EXPECT_TRUE(DeskEffort::ordered({}).empty());
    // The result runs from easy to very hard, whatever order the levels came in.
    EXPECT_EQ(DeskEffort::ordered({WorkoutDifficulty::veryHard, WorkoutDifficulty::easy}),
              (std::vector {WorkoutDifficulty::easy, WorkoutDifficulty::veryHard}));
}

std::vector<std::string> idsOf(const std::vector<CatalogWorkout>& items)
{
    std::vector<std::string> ids;
    for (const auto& item : items)
        ids.push_back(item.id);
    return ids;
}

// The four workouts share values on purpose, so that nearly every key meets a tie: a and c have
// equal likes, b and d equal minutes, b and c equal stress. Tied items must keep their input order
// in both directions, so "longest" is not simply "shortest" reversed.
TEST(DeskSortKeyTest, EachKeyOrdersWithStableTies)
{
    const std::vector<CatalogWorkout> items {
        deskWorkout("a", "Intervals 10", 60, 80, 5),
        deskWorkout("b", "intervals 2", 30, 40, 9),
        deskWorkout("c", "Base", 90, 40, 5),
        deskWorkout("d", "Ramp", 30, 100, 0),
    };
    const std::map<std::string, int> score {{"a", 1}, {"b", 0}, {"c", 1}, {"d", 3}};
    // `at` throws for an id without a score, where `operator[]` would not compile on the const
    // map.
    auto scoreOf = [&](const CatalogWorkout& item) { return score.at(item.id); };
    struct Case {
        DeskSortKey key;
        std::vector<std::string> ids;
    };
    // Best match goes by score, then likes: a and c tie on both and stay in input order. Easiest
    // and hardest use total stress, not the hourly rate, so b and c tie at 40 although b is far
    // denser. Names ignore case and compare numbers by value, which puts "intervals 2" before
    // "Intervals 10".
    const Case cases[] = {
        {DeskSortKey::bestMatch, {"d", "a", "c", "b"}},
        {DeskSortKey::recommended, {"b", "a", "c", "d"}},
        {DeskSortKey::shortest, {"b", "d", "a", "c"}},
        {DeskSortKey::longest, {"c", "a", "b", "d"}},
        {DeskSortKey::easiest, {"b", "c", "a", "d"}},
        {DeskSortKey::hardest, {"d", "a", "b", "c"}},
        {DeskSortKey::name, {"c", "b", "a", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DeskSortKeys::rawValue(c.key)));
        EXPECT_EQ(idsOf(DeskSortKeys::sorted(c.key, items, scoreOf)), c.ids);
    }
    // All scores 0: by likes, then input order.
    EXPECT_EQ(idsOf(DeskSortKeys::sorted(DeskSortKey::bestMatch, items, [](const CatalogWorkout&) { return 0; })),
              (std::vector<std::string> {"b", "a", "c", "d"}));
}

} // namespace
} // namespace tarvik
