/*
 * Checks the library query from filters to texts: small lists of made-up workouts become entries,
 * a query is built by setting its fields or its text, and the resulting ids, scores, chips, counts
 * and titles are compared with values worked out by hand. Ids are compared in result order unless
 * a test sorts them first, so many cases check the sorting as well as the filtering. Whether a
 * workout is saved comes from a predicate passed to the calls that need it. The tests share three
 * small helpers, and one test replaces the text provider and then clears it.
 */
#include "foundation/StringTable.h"
#include "library/desk/DeskLibraryQuery.h"
#include "library/desk/testing/DeskTestWorkouts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik {
namespace {

using testing::deskWorkout;
using Kind = DeskLibraryConstraint::Kind;
using Ids = std::vector<std::string>;

// Keeps the order of the matches, so comparing the result with an Ids list checks the sort too; a
// test that cares only about membership has to sort first.
Ids idsOf(const std::vector<DeskLibraryMatch>& matches)
{
    Ids ids;
    for (const auto& m : matches)
        ids.push_back(m.item().id);
    return ids;
}

// Stands in where saving plays no part. With savedOnly set it must leave no match, which the
// filter table checks at its end.
const DeskLibraryQuery::SavedTest nothingSaved = [](const CatalogWorkout&) { return false; };

// Sets only the text; toggles, ranges and sort keep their defaults, so whatever the query filters
// by comes from what was typed.
DeskLibraryQuery withText(std::string text)
{
    DeskLibraryQuery q;
    q.text = std::move(text);
    return q;
}

// An untouched query drops nothing and scores each match 0, because there are no words to score.
// The fifth argument of deskWorkout is the popularity: b with 5 comes first, then a and c, tied at
// 1.
TEST(DeskLibraryQueryTest, DefaultQueryKeepsEverythingByPopularity)
{
    const auto entries = makeDeskLibraryEntries({deskWorkout("a", "A", 30, 20, 1), deskWorkout("b", "B", 30, 20, 5),
                                                 deskWorkout("c", "C", 30, 20, 1)});
    const DeskLibraryQuery q;
    EXPECT_TRUE(q.constraints().empty());
    const auto matches = q.matches(entries, nothingSaved);
    EXPECT_EQ(idsOf(matches), (Ids {"b", "a", "c"}));
    for (const auto& m : matches)
        EXPECT_EQ(m.score, 0);
    EXPECT_TRUE(q.browses());
}

// Typed filters come before chosen ones, and a typed length or effort gets its own chip beside the
// chosen one instead of replacing it. Here "45 min" turns into 35–50 min while the length filter
// stays at 30–45 min, which gives eight chips in all.
TEST(DeskLibraryQueryTest, ConstraintsInChipOrderWithTitles)
{
    DeskLibraryQuery q = withText("ramp 45 min easy");
    q.category = DeskCategory::tempo;
    q.savedOnly = true;
    q.mineOnly = true;
    q.length = {30, 45};
    // Written as hard, easy but titled "Easy, Hard": the set orders by effort level, not by the
    // order of choosing.
    q.efforts = {WorkoutDifficulty::hard, WorkoutDifficulty::easy};
    std::vector<std::pair<Kind, std::string>> got;
    for (const auto& c : q.constraints())
        got.emplace_back(c.kind, c.title());
    const std::vector<std::pair<Kind, std::string>> expected {
        {Kind::words, "\u201Cramp\u201D"},
        {Kind::typedLength, "35\u201350 min"},
        {Kind::typedEffort, "Easy"},
        {Kind::category, "Tempo"},
        {Kind::saved, "Saved"},
        {Kind::mine, "Yours"},
        {Kind::length, "30\u201345 min"},
        {Kind::efforts, "Easy, Hard"},
    };
    EXPECT_EQ(got, expected);
    // A typed length and effort alone make no words chip.
    const auto typed = withText("45 min easy").constraints();
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[0], DeskLibraryConstraint::ofTypedLength({35, 50}));
    EXPECT_EQ(typed[1], DeskLibraryConstraint::ofTypedEffort(WorkoutDifficulty::easy));
}

// Removal goes by the kind of the constraint, so a length of {1, 2} clears a filter of {60, 90}.
// Removing a typed part cuts just that part out of the text: "ramp 45 min" becomes "45 min" or
// "ramp".
TEST(DeskLibraryQueryTest, RemovingAndPinning)
{
    DeskLibraryQuery q = withText("ramp 45 min");
    q.length = {60, 90};
    q.efforts = {WorkoutDifficulty::easy};
    EXPECT_EQ(q.removing(DeskLibraryConstraint::ofWords("ramp")).text, "45 min");
    EXPECT_EQ(q.removing(DeskLibraryConstraint::ofTypedLength({35, 50})).text, "ramp");
    EXPECT_EQ(q.removing(DeskLibraryConstraint::ofLength({1, 2})).length, DeskLength::any);
    EXPECT_TRUE(q.removing(DeskLibraryConstraint::ofEfforts({})).efforts.empty());
    // Clearing the length filter leaves a length typed in the text alone; each has its own
    // constraint kind.
    EXPECT_EQ(q.removing(DeskLibraryConstraint::ofLength({1, 2})).text, q.text);

    // Pinning takes the typed parts out of the text and writes them to the filters. Typed "hard"
    // also covers very hard, so it has to become two chosen efforts: a chosen hard alone would
    // drop very hard workouts that the typed word had shown.
    DeskLibraryQuery typed = withText("ramp 45 min hard");
    typed.sort = DeskSortKey::name;
    const DeskLibraryQuery pinned = typed.pinned();
    EXPECT_EQ(pinned.text, "ramp");
    EXPECT_EQ(pinned.length, (DeskLengthRange {35, 50}));
    EXPECT_EQ(pinned.efforts, (std::set {WorkoutDifficulty::hard, WorkoutDifficulty::veryHard}));
    EXPECT_EQ(pinned.sort, DeskSortKey::name);
    EXPECT_EQ(withText("ramp").pinned(), withText("ramp"));
}

// A search word counts where it begins a word: 4 at the start of the title, 3 later in the title,
// 2 in the author and 1 in the description. Scores of several words add up, a word found nowhere
// drops the workout, and case is ignored.
TEST(DeskLibraryQueryTest, WordsScoreByWhereTheyStartAWord)
{
    CatalogWorkout described = deskWorkout("d", "Morning spin", 60);
    described.workout.description = "Short ramp efforts";
    CatalogWorkout authored = deskWorkout("e", "Evening", 60);
    authored.author = "Coach Rampton";
    const auto entries = makeDeskLibraryEntries({
        deskWorkout("a", "Ramp builder", 60),
        deskWorkout("b", "Big-ramp day", 60),
        deskWorkout("c", "Tramp", 60),
        described,
        authored,
    });
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, int>> scored; // in result order
    };
    // "Tramp" is missing from the "ramp" rows because the letters sit inside a word, while the
    // hyphen in "Big-ramp" does start a new one. For "morning ramp", d gets 4 from its title and 1
    // from its description, so 5.
    const Case cases[] = {
        {"ramp", {{"a", 4}, {"b", 3}, {"e", 2}, {"d", 1}}},
        {"RAMP", {{"a", 4}, {"b", 3}, {"e", 2}, {"d", 1}}},
        {"morning ramp", {{"d", 5}}},
        {"morning nothing", {}},
        {"tramp", {{"c", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::pair<std::string, int>> got;
        for (const auto& m : withText(c.text).matches(entries, nothingSaved))
            got.emplace_back(m.item().id, m.score);
        EXPECT_EQ(got, c.scored);
    }
    // One word found in the description is enough to set inDescription, although the other was
    // found in the title.
    const auto both = withText("morning ramp").matches(entries, nothingSaved);
    ASSERT_EQ(both.size(), 1u);
    EXPECT_TRUE(both.front().inDescription);
}

// The word "threshold" is in none of the titles. Workout a is found by its listed type although
// its intensity is just 0.5, and b by its intensity of 0.93.
TEST(DeskLibraryQueryTest, ExtraTextFindsCategoryTypeEffortAndAuthor)
{
    CatalogWorkout listed = deskWorkout("a", "Cruise", 60, 40, 0, 0.5);
    listed.listedType = WorkoutType::threshold;
    CatalogWorkout byIntensity = deskWorkout("b", "Steady", 60, 90, 0, 0.93);
    const auto entries = makeDeskLibraryEntries({listed, byIntensity, deskWorkout("c", "Spin", 60, 20, 0, 0.5)});
    EXPECT_EQ(idsOf(withText("threshold").matches(entries, nothingSaved)), (Ids {"a", "b"}));
    // The load of b, 90 in an hour, falls in hard, so "moderate" misses it and "hard" finds it.
    EXPECT_EQ(idsOf(withText("moderate").matches(entries, nothingSaved)), Ids {});  // a 40, c 20 per hour: easy
    EXPECT_EQ(idsOf(withText("hard").matches(entries, nothingSaved)), (Ids {"b"})); // typed effort, not a word
}

// The efforts noted beside the workouts follow from load per hour: 20 in 30 minutes is 40, 50 in
// 45 is about 67, 140 in 90 about 93 and 160 in 91 about 105. Changing a duration or a load can
// move a workout to another effort and so break rows that seem unrelated.
TEST(DeskLibraryQueryTest, FiltersAsATable)
{
    const auto entries = makeDeskLibraryEntries({
        deskWorkout("remote:easy30", "Spin", 30, 20),    // easy
        deskWorkout("user:mod45", "Tempo one", 45, 50),  // moderate
        deskWorkout("imported:hard90", "Long", 90, 140), // hard
        deskWorkout("remote:vh91", "Long two", 91, 160), // very hard
        deskWorkout("remote:huge", "Epic", 240, 300),    // easy-ish: 75/h moderate
    });
    const DeskLibraryQuery::SavedTest savedVH = [](const CatalogWorkout& w) { return w.id == "remote:vh91"; };
    struct Case {
        const char* name;
        DeskLibraryQuery query;
        Ids ids;
    };
    // Each row starts from shortest first, so the expected ids run by rising duration whichever
    // filter is set.
    auto q = [](auto change) {
        DeskLibraryQuery query;
        query.sort = DeskSortKey::shortest;
        change(query);
        return query;
    };
    // The range 90–180 and the typed 180 min both keep the 240-minute workout, since the top of
    // the scale is open. Ids starting with "user:" or "imported:" count as the rider's own, those
    // starting with "remote:" do not.
    const Case cases[] = {
        {"90+ keeps 240", q([](auto& x) { x.length = {90, 180}; }), {"imported:hard90", "remote:vh91", "remote:huge"}},
        // 90 lies on the bound "60–90 min" shares with "90 min and longer".
        {"60-90 keeps 90, not 91", q([](auto& x) { x.length = {60, 90}; }), {"imported:hard90"}},
        {"a dragged 60-90 keeps 90", q([](auto& x) { x.length = {60, 90.5}; }), {"imported:hard90"}},
        {"typed 180 min", q([](auto& x) { x.text = "180 min"; }), {"remote:huge"}},
        {"typed hard keeps very hard", q([](auto& x) { x.text = "hard"; }), {"imported:hard90", "remote:vh91"}},
        {"chosen hard only", q([](auto& x) { x.efforts = {WorkoutDifficulty::hard}; }), {"imported:hard90"}},
        {"mine", q([](auto& x) { x.mineOnly = true; }), {"user:mod45", "imported:hard90"}},
        {"saved", q([](auto& x) { x.savedOnly = true; }), {"remote:vh91"}},
        {"tempo tab", q([](auto& x) { x.category = DeskCategory::tempo; }), {"user:mod45"}},
        {"30 min typed window", q([](auto& x) { x.text = "30 min"; }), {"remote:easy30"}},
        // A typed window is closed at both ends even where it equals a preset of the menu.
        {"typed 40 min keeps 30 and 45", q([](auto& x) { x.text = "40 min"; }), {"remote:easy30", "user:mod45"}},
        {"typed 55 min keeps 45", q([](auto& x) { x.text = "55 min"; }), {"user:mod45"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(c.query.matches(entries, savedVH)), c.ids);
    }
    DeskLibraryQuery saved;
    saved.savedOnly = true;
    EXPECT_TRUE(saved.matches(entries, nothingSaved).empty());
}

// With words and no chosen sort the score decides: b begins its title with "ramp" and gets 4, a
// gets 3, so b wins although its popularity is 1 against 9. Without words there is no score to go
// by, so even a chosen best match falls back to popularity: 9, 5, 1.
TEST(DeskLibraryQueryTest, AutomaticSortFollowsTheWords)
{
    const auto entries = makeDeskLibraryEntries(
        {deskWorkout("a", "Base ramp", 60, 40, 9), deskWorkout("b", "Ramp", 60, 40, 1), deskWorkout("c", "Other", 20, 40, 5)});
    EXPECT_EQ(idsOf(withText("ramp").matches(entries, nothingSaved)), (Ids {"b", "a"}));
    DeskLibraryQuery best = withText("");
    best.sort = DeskSortKey::bestMatch;
    EXPECT_EQ(idsOf(best.matches(entries, nothingSaved)), (Ids {"a", "c", "b"}));
    EXPECT_EQ(best.effectiveSort(), DeskSortKey::recommended);
    EXPECT_EQ(withText("ramp").effectiveSort(), DeskSortKey::bestMatch);
    // A typed length and effort act as filters, not words, so they do not switch the sort to best
    // match.
    EXPECT_EQ(withText("45 min easy").effectiveSort(), DeskSortKey::recommended);
}

// A fix is found by removing one constraint and counting what the others still give; a count of
// zero makes no fix. Without the sprint tab all 12 saved Tempo workouts come back. A limit of 0
// gives an empty list.
TEST(DeskLibraryQueryTest, EmptyFixesAndTexts)
{
    std::vector<CatalogWorkout> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(deskWorkout("remote:" + std::to_string(i), "Tempo " + std::to_string(i), 30, 20));
    const auto entries = makeDeskLibraryEntries(items);
    const DeskLibraryQuery::SavedTest allSaved = [](const CatalogWorkout&) { return true; };
    DeskLibraryQuery q;
    q.category = DeskCategory::sprint;
    q.savedOnly = true;
    const auto fixes = q.emptyFixes(entries, allSaved, 3);
    ASSERT_EQ(fixes.size(), 1u); // without saved the sprint tab is still empty
    EXPECT_EQ(fixes[0].constraint, DeskLibraryConstraint::ofCategory(DeskCategory::sprint));
    EXPECT_EQ(fixes[0].count, 12);
    EXPECT_TRUE(q.emptyFixes(entries, allSaved, 0).empty());

    // The special text belongs to the saved toggle standing alone. Once a category is added either
    // filter may be the cause, so the general hint and the offer to clear all take over.
    DeskLibraryQuery savedOnly;
    savedOnly.savedOnly = true;
    EXPECT_EQ(savedOnly.emptyText(),
              (DeskLibraryQuery::EmptyText {"Nothing saved yet", "Save workouts with \u2665 or right-click \u2192 Save.", false}));
    DeskLibraryQuery savedTempo = savedOnly;
    savedTempo.category = DeskCategory::tempo;
    EXPECT_EQ(savedTempo.emptyText().detail, "Try loosening one filter:");
    EXPECT_TRUE(savedTempo.emptyText().offersClearAll);

    struct Case {
        DeskLibraryQuery query;
        const char* title;
    };
    DeskLibraryQuery full = withText("45 min hard ramp");
    full.savedOnly = true;
    full.category = DeskCategory::tempo;
    DeskLibraryQuery mine;
    mine.mineOnly = true;
    DeskLibraryQuery tempo;
    tempo.category = DeskCategory::tempo;
    DeskLibraryQuery lengthOverTyped = withText("45 min");
    lengthOverTyped.length = {60, 90};
    // The title names effort, saved, category, length and words in that order. Typed parts appear
    // as the filters they stand for: 45 min as 35–50 and hard as hard/very hard. In the last row
    // the chosen 60–90 takes the place of the typed window, so just one length is named.
    const Case cases[] = {
        {DeskLibraryQuery {}, "No workouts"},
        {full, "No hard/very hard saved Tempo workouts of 35\u201350 min matching \u201Cramp\u201D"},
        {mine, "No of your workouts"},
        {tempo, "No Tempo workouts"},
        {lengthOverTyped, "No workouts of 60\u201390 min"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.query.emptyTitle(), c.title);

    // The effort labels are lower-cased, not folded: a translated label keeps its accents.
    StringTable::setProvider([](std::string_view key, std::string_view) -> std::string {
        return key == "Hard" ? "Težko" : key == "Very Hard" ? "Zelo Težko"
                                                            : std::string(key);
    });
    EXPECT_EQ(withText("hard").emptyTitle(), "No težko/zelo težko workouts");
    // The provider stays set after a test ends, so it has to be cleared for later tests that
    // compare English titles. The check before it uses EXPECT, which carries on after a mismatch,
    // so this line is still reached.
    StringTable::setProvider({});
}

// Fixes drop one filter at a time, never two. All 13 workouts, the sprint included, are easy and
// 30 minutes long, so with three filters set each removal still leaves one that rejects them all.
TEST(DeskLibraryQueryTest, FixesOrderedByCountKeepingChipOrder)
{
    std::vector<CatalogWorkout> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(deskWorkout("remote:t" + std::to_string(i), "Tempo " + std::to_string(i), 30, 20));
    items.push_back(deskWorkout("user:s", "Sprint", 30, 20, 0, 1.2));
    const auto entries = makeDeskLibraryEntries(items);
    DeskLibraryQuery q;
    q.category = DeskCategory::sprint;
    q.length = {60, 90};
    q.efforts = {WorkoutDifficulty::veryHard};
    const auto fixes = q.emptyFixes(entries, nothingSaved, 3);
    // Removing any one filter alone leaves the other two: nothing, so no fixes at all.
    EXPECT_TRUE(fixes.empty());
    // With two filters, dropping the length leaves the sprint tab with its one workout. Dropping
    // the tab leaves 60–90 min, which no 30-minute workout fits, so that fix is not offered.
    DeskLibraryQuery two;
    two.category = DeskCategory::sprint;
    two.length = {60, 90};
    const auto twoFixes = two.emptyFixes(entries, nothingSaved, 3);
    ASSERT_EQ(twoFixes.size(), 1u);
    EXPECT_EQ(twoFixes[0].constraint.kind, Kind::length);
    EXPECT_EQ(twoFixes[0].count, 1);
}

// The Tempo tab is chosen, yet the count for all looks past it: 7 + 30 = 37. The saved count keeps
// the tab; without it the 15 even-numbered recovery workouts would join and give 19 instead of 4.
TEST(DeskLibraryQueryTest, CountsLeaveTheirOwnFacetOut)
{
    std::vector<CatalogWorkout> items;
    for (int i = 0; i < 7; ++i)
        items.push_back(deskWorkout("user:t" + std::to_string(i), "Tempo " + std::to_string(i), 45, 30));
    for (int i = 0; i < 30; ++i)
        items.push_back(deskWorkout("remote:r" + std::to_string(i), "Recovery " + std::to_string(i), 200, 100));
    const auto entries = makeDeskLibraryEntries(items);
    // Tests the character code of the last digit. The code of '0' is 48, so code and digit are
    // even together.
    const DeskLibraryQuery::SavedTest savedEven = [](const CatalogWorkout& w) { return w.id.back() % 2 == 0; };
    DeskLibraryQuery q;
    q.category = DeskCategory::tempo;
    const auto tabs = q.tabCounts(entries, savedEven);
    EXPECT_EQ(tabs.all, 37);
    EXPECT_EQ(tabs.categories.at(DeskCategory::tempo), 7);
    EXPECT_EQ(tabs.categories.at(DeskCategory::recovery), 30);
    // A category without a match has no key, so at() would throw for it.
    EXPECT_FALSE(tabs.categories.contains(DeskCategory::sprint));
    EXPECT_EQ(tabs.saved, 4); // t0 t2 t4 t6
    EXPECT_EQ(tabs.mine, 7);

    const auto lengths = DeskLibraryQuery {}.lengthCounts(entries, savedEven);
    // Presets without a match are present with 0, so at() works for each of them. The 200-minute
    // workouts land in 90–180.
    EXPECT_EQ(lengths.at({0, 30}), 0);
    EXPECT_EQ(lengths.at({30, 45}), 7);
    EXPECT_EQ(lengths.at({45, 60}), 7); // 45 minutes lie on the bound of both
    EXPECT_EQ(lengths.at({60, 90}), 0);
    EXPECT_EQ(lengths.at({90, 180}), 30);

    const auto efforts = DeskLibraryQuery {}.effortCounts(entries, savedEven);
    EXPECT_EQ(efforts.at(WorkoutDifficulty::easy), 37); // 40 and 30 per hour
    EXPECT_FALSE(efforts.contains(WorkoutDifficulty::hard));

    // The pill names the lowest chosen effort and adds how many more are chosen.
    DeskLibraryQuery pill;
    EXPECT_EQ(pill.effortPillValue(), "Any");
    pill.efforts = {WorkoutDifficulty::veryHard, WorkoutDifficulty::moderate};
    EXPECT_EQ(pill.effortPillValue(), "Moderate +1");
    pill.efforts = {WorkoutDifficulty::hard};
    EXPECT_EQ(pill.effortPillValue(), "Hard");
}

// A duration on an inner bound belongs to both neighbours. Nothing is rounded to whole minutes, so
// 30.02 is already outside 0–30, and 240 still belongs to the last preset.
TEST(DeskLibraryQueryTest, NeighbouringPresetsShareTheirBound)
{
    using Presets = std::vector<DeskLengthRange>;
    struct Case {
        double minutes;
        Presets presets;
    };
    const Case cases[] = {
        {0, {{0, 30}}},
        {29.5, {{0, 30}}},
        {30, {{0, 30}, {30, 45}}},
        {30.02, {{30, 45}}},
        {45, {{30, 45}, {45, 60}}},
        {50, {{45, 60}}},
        {60, {{45, 60}, {60, 90}}},
        {89.9, {{60, 90}}},
        {90, {{60, 90}, {90, 180}}},
        {179, {{90, 180}}},
        {240, {{90, 180}}},
    };
    std::vector<CatalogWorkout> items;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        Presets holding;
        for (const DeskLengthRange& preset : DeskLength::presets())
            if (preset.holds(c.minutes))
                holding.push_back(preset);
        EXPECT_EQ(holding, c.presets);
        // The size before the push numbers the ids, so they run from w0 to w10 without repeats.
        items.push_back(deskWorkout("remote:w" + std::to_string(items.size()), "W", c.minutes));
    }
    // Each menu count is what picking that preset shows; together they count the shared bounds twice.
    const auto entries = makeDeskLibraryEntries(items);
    const auto counts = DeskLibraryQuery {}.lengthCounts(entries, nothingSaved);
    for (const DeskLengthRange& preset : DeskLength::presets()) {
        DeskLibraryQuery filtered;
        filtered.length = preset;
        EXPECT_EQ(static_cast<int>(filtered.matches(entries, nothingSaved).size()), counts.at(preset))
            << DeskLength::presetTitle(preset);
    }
    // Eleven workouts give 5 × 3 = 15, since 30, 45, 60 and 90 count twice. For 30–45 the three
    // are 30, 30.02 and 45.
    for (const DeskLengthRange& preset : DeskLength::presets())
        EXPECT_EQ(counts.at(preset), 3) << DeskLength::presetTitle(preset);

    // A range of the rider's own is closed at both ends.
    EXPECT_TRUE((DeskLengthRange {30, 60}.holds(30)));
    EXPECT_TRUE((DeskLengthRange {30, 60}.holds(60)));
    EXPECT_FALSE((DeskLengthRange {30, 60}.holds(60.1)));
}

// The workouts of 29 and 46 minutes lie one minute outside the window, so a bound that moved while
// pinning would show here.
TEST(DeskLibraryQueryTest, ATypedLengthMadeAFilterKeepsWhatItShowed)
{
    // "40 min" stands for 30...45; as a filter it is the preset 30–45 min and keeps both ends.
    const auto entries = makeDeskLibraryEntries({deskWorkout("remote:a", "A", 30), deskWorkout("remote:b", "B", 45),
                                                 deskWorkout("remote:c", "C", 46), deskWorkout("remote:d", "D", 29)});
    const DeskLibraryQuery typed = withText("40 min");
    const DeskLibraryQuery pinned = typed.pinned();
    EXPECT_TRUE(pinned.length == (DeskLengthRange {30, 45}));
    // Membership is what matters here, so sorting by id keeps the default order out of the check.
    auto sorted = [](Ids ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(sorted(idsOf(typed.matches(entries, nothingSaved))), (Ids {"remote:a", "remote:b"}));
    EXPECT_EQ(sorted(idsOf(pinned.matches(entries, nothingSaved))), (Ids {"remote:a", "remote:b"}));
}

// Browsing looks at the sort in effect: best match without words comes down to popular and still
// browses, while sorting by name does not. A typed length ends browsing although it leaves no
// words.
TEST(DeskLibraryQueryTest, BrowsingOrSearching)
{
    struct Case {
        const char* name;
        DeskLibraryQuery query;
        bool browses;
    };
    DeskLibraryQuery popular;
    popular.sort = DeskSortKey::recommended;
    DeskLibraryQuery byName;
    byName.sort = DeskSortKey::name;
    DeskLibraryQuery best;
    best.sort = DeskSortKey::bestMatch;
    DeskLibraryQuery saved;
    saved.savedOnly = true;
    const Case cases[] = {
        {"default", DeskLibraryQuery {}, true},
        {"popular", popular, true},
        {"name", byName, false},
        {"best match", best, true},
        {"words", withText("ramp"), false},
        {"typed", withText("45 min"), false},
        {"saved", saved, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.query.browses(), c.browses);
    }
}

} // namespace
} // namespace tarvik
