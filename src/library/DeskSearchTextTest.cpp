/*
 * Pins down how a typed library search becomes filter values and words, how those words are found
 * in names and texts, and how a filter then picks and orders catalogue items. Two tests run tables
 * of inputs through DeskSearchText, one calls the DeskText functions directly, and the last two
 * build small items with item() and compare names or effort levels. StringTable's provider
 * outlives a test, so the test that sets it also clears it.
 */
#include "foundation/StringTable.h"
#include "library/DeskSearchText.h"
#include "library/DeskText.h"
#include "library/WorkoutFilter.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Words = std::vector<std::string>;

TEST(DeskSearchTextTest, LengthsInEnglishAndSlovenian)
{
    struct Case {
        const char* text;
        std::optional<int> minutes;
        Words words;
    };
    // A bare number has no unit and stays a word. The comma is a decimal sign, so "1,000 min" is 1
    // and not 1000, and lengths stop at 100000 minutes. ".5 h" and "1.2.3 h" are no numbers, so
    // their digits and the unit fall back to words.
    const Case cases[] = {
        {"30", std::nullopt, {"30"}},
        {"30 min", 30, {}},
        {"30min", 30, {}},
        {"30m", 30, {}},
        {"30'", 30, {}},
        {"30\u2032", 30, {}},
        {"1,5 h", 90, {}},
        {"1.5h", 90, {}},
        {"1,5 ure", 90, {}},
        {"2 hours", 120, {}},
        {"200000 min", 100000, {}},
        {"1,25 h", 75, {}},
        {"1,000 min", 1, {}},
        {"30 min 1 h", 60, {}},
        {"5x5", std::nullopt, {"5x5"}},
        {".5 h", std::nullopt, {"5", "h"}},
        {"1.2.3 h", std::nullopt, {"1", "2", "3", "h"}},
    };
    for (const auto& c : cases) {
        // Names the input in a failure message, since the cases share the same two checks.
        SCOPED_TRACE(c.text);
        const DeskSearchText read(c.text);
        EXPECT_EQ(read.minutes, c.minutes);
        EXPECT_EQ(read.words, c.words);
    }
}

TEST(DeskSearchTextTest, EffortsAndTheTextsWithoutThem)
{
    struct Case {
        const char* text;
        std::optional<WorkoutDifficulty> effort;
        std::set<WorkoutDifficulty> efforts;
        Words words;
    };
    using D = WorkoutDifficulty;
    // The two languages mix, as in "zelo hard". "very" counts only together with hard: in "very
    // easy" it stays a search word.
    const Case cases[] = {
        {"hard", D::hard, {D::hard, D::veryHard}, {}},
        {"very hard", D::veryHard, {D::veryHard}, {}},
        {"Zelo težko", D::veryHard, {D::veryHard}, {}},
        {"zelo hard", D::veryHard, {D::veryHard}, {}},
        {"very easy", D::easy, {D::easy}, {"very"}},
        {"Lahko", D::easy, {D::easy}, {}},
        {"zmerno", D::moderate, {D::moderate}, {}},
        {"HARD", D::hard, {D::hard, D::veryHard}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DeskSearchText read(c.text);
        EXPECT_EQ(read.effort, c.effort);
        EXPECT_EQ(read.efforts(), c.efforts);
        EXPECT_EQ(read.words, c.words);
    }

    // The double space and the line break show that the derived texts come out with single spaces
    // between tokens.
    const DeskSearchText mixed("45  min hard\nvo2");
    EXPECT_EQ(mixed.minutes, 45);
    EXPECT_EQ(mixed.effort, D::hard);
    EXPECT_EQ(mixed.words, Words {"vo2"});
    EXPECT_EQ(mixed.typedWords, Words {"vo2"});
    EXPECT_EQ(mixed.withoutLength, "hard vo2");
    EXPECT_EQ(mixed.withoutEffort, "45 min vo2");
    EXPECT_EQ(mixed.filterText, "45 min hard");

    // The lone "-" is kept as typed but yields no search word, so entries of the two lists do not
    // pair up by index.
    const DeskSearchText spot("Sweet-Spot -");
    EXPECT_EQ(spot.typedWords, (Words {"Sweet-Spot", "-"}));
    EXPECT_EQ(spot.words, (Words {"sweet", "spot"}));

    const DeskSearchText blank(" \n ");
    EXPECT_TRUE(blank.words.empty() && blank.typedWords.empty() && !blank.minutes && !blank.effort);
    EXPECT_EQ(blank.withoutLength + blank.withoutEffort + blank.filterText, "");
}

TEST(DeskTextTest, FoldingMatchesAndSnippets)
{
    EXPECT_EQ(DeskText::fold("Težko Café"), "tezko cafe");
    EXPECT_EQ(DeskText::words("sweet-spot 2x20"), (Words {"sweet", "spot", "2x20"}));

    using R = std::vector<DeskText::Range>;
    // The "th" inside "other" is at 11, after a letter, so it is no match.
    EXPECT_EQ(DeskText::matches({"th"}, "Theory of other things"), (R {{0, 2}, {16, 18}}));
    EXPECT_EQ(DeskText::matches({"thr"}, "Over-threshold"), (R {{5, 8}}));
    EXPECT_EQ(DeskText::matches({"cafe"}, "Café"), (R {{0, 4}}));
    // The two syllables fold to six scalars, so positions in the folded text would not fit the
    // original.
    EXPECT_TRUE(DeskText::matches({"\u1112"}, "\uD55C\uAD6D").empty()); // folding decomposes the syllables

    const std::string early = "012345678 tempo and more";
    EXPECT_EQ(DeskText::snippet(early, {"tempo"}), early);
    // The match is at 101, so the piece starts at 101 - 28 = 73: 27 x, the space, then the word.
    // With the ellipsis that makes 121 scalars, and substr skips the ellipsis as 3 bytes.
    const std::string late = std::string(100, 'x') + " tempo " + std::string(200, 'y');
    const auto piece = DeskText::snippet(late, {"tempo"});
    ASSERT_TRUE(piece);
    EXPECT_TRUE(piece->starts_with("\u2026"));
    EXPECT_EQ(DeskText::scalars(*piece).size(), 121u);
    EXPECT_EQ(piece->substr(3, 28), std::string(27, 'x') + " ");
    EXPECT_FALSE(DeskText::snippet("nothing here", {"tempo"}));
}

CatalogWorkout item(const std::string& name, double minutes, double tss, int likes = 0)
{
    Workout workout;
    workout.name = name;
    workout.blocks = {WorkoutBlock::steady(minutes * 60, 0.6)};
    // The metrics are overwritten afterwards, so a test can choose a stress score that the single
    // steady block would not give.
    CatalogWorkout entry = CatalogWorkout::builtIn(name, workout);
    entry.metrics.duration = minutes * 60;
    entry.metrics.tss = tss;
    entry.likeCount = likes;
    return entry;
}

Words names(const std::vector<CatalogWorkout>& items)
{
    Words out;
    for (const auto& i : items)
        out.push_back(i.workout.name);
    return out;
}

TEST(WorkoutFilterTest, TheDeviceSideMatchesWordStartsAndSortsStably)
{
    const std::vector<CatalogWorkout> items {item("Tempo Builder", 45, 40), item("Sweet-tempo", 30, 30),
                                             item("Supertempo", 30, 30), item("Café Ride", 60, 40),
                                             item("2x20 Over-unders", 60, 90, 5)};
    WorkoutFilter filter;
    // A default filter still names its sort order. Below, the two 30 minute items tie and keep
    // their input order.
    EXPECT_EQ(filter.queryItems(), (std::vector<std::pair<std::string, std::string>> {{"sort", "durationAsc"}}));
    EXPECT_EQ(names(filter.apply(items)),
              (Words {"Sweet-tempo", "Supertempo", "Tempo Builder", "Café Ride", "2x20 Over-unders"}));
    filter.search = "tempo";
    EXPECT_EQ(names(filter.apply(items)), (Words {"Sweet-tempo", "Tempo Builder"}));
    filter.search = "cafe";
    EXPECT_EQ(names(filter.apply(items)), (Words {"Café Ride"}));
    // Both words must start a word of the name, in whichever order: "2" starts "2x20".
    filter.search = "over 2";
    EXPECT_EQ(names(filter.apply(items)), (Words {"2x20 Over-unders"}));
    filter.search = "";
    // Both bounds are inclusive, as the 30 and 45 minute items stay. With no likes to tell them
    // apart, they keep their input order.
    filter.minDuration = 30 * 60;
    filter.maxDuration = 45 * 60;
    filter.sort = WorkoutSort::popular;
    EXPECT_EQ(names(filter.apply(items)), (Words {"Tempo Builder", "Sweet-tempo", "Supertempo"}));
    // Starts afresh, or the duration bounds would still shut out the 60 minute items.
    filter = WorkoutFilter {};
    filter.difficulties = {WorkoutDifficulty::veryHard};
    EXPECT_EQ(names(filter.apply(items)), (Words {})); // 90 TSS in an hour is hard
    filter.difficulties = {WorkoutDifficulty::hard};
    EXPECT_EQ(names(filter.apply(items)), (Words {"2x20 Over-unders"}));
}

TEST(WorkoutFilterTest, EffortFollowsStressPerHour)
{
    // Without a duration there is no hourly rate, and the answer is easy however high the stress.
    EXPECT_EQ(difficultyOf(item("a", 0, 500).metrics), WorkoutDifficulty::easy);
    // Each level begins at its bound: 59.9 is still easy, 60 is moderate, 80 is hard and 100 is
    // very hard.
    EXPECT_EQ(difficultyOf(item("a", 60, 59.9).metrics), WorkoutDifficulty::easy);
    EXPECT_EQ(difficultyOf(item("a", 60, 60).metrics), WorkoutDifficulty::moderate);
    EXPECT_EQ(difficultyOf(item("a", 60, 80).metrics), WorkoutDifficulty::hard);
    EXPECT_EQ(difficultyOf(item("a", 60, 100).metrics), WorkoutDifficulty::veryHard);
    EXPECT_EQ(difficultyLabel(WorkoutDifficulty::veryHard), "Very Hard");

    // The labels are the rider's language, looked up by their English text.
    StringTable::setProvider([](std::string_view key, std::string_view) -> std::string {
        return key == "Hard" ? "Težko" : std::string(key);
    });
    EXPECT_EQ(difficultyLabel(WorkoutDifficulty::hard), "Težko");
    EXPECT_EQ(difficultyLabel(WorkoutDifficulty::easy), "Easy");
    // Cleared again so that tests run later in the same process get the English texts.
    StringTable::setProvider({});
}

} // namespace
} // namespace tarvik
