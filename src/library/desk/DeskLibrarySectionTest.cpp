/*
 * Runs small hand-made workout lists through the library sections, the Today row and the friends
 * chip, and compares the resulting ids and texts with expected ones. The section and row tests
 * share the helpers below, which turn workouts into matches, ride counts into a DeskRideCounts and
 * matches back into ids. Most checks are tables of cases looped over in one test, so a new rule
 * usually needs just a new table row. The order of the workouts in each list matters, because ties
 * are settled by it.
 */
#include "library/desk/DeskFriendsChip.h"
#include "library/desk/DeskLibrarySection.h"
#include "library/desk/testing/DeskTestWorkouts.h"
#include "library/desk/DeskTodayRow.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing::deskWorkout;
using Ids = std::vector<std::string>;
using Kind = DeskLibrarySection::Kind;

Ids idsOf(const std::vector<DeskLibraryMatch>& matches)
{
    Ids ids;
    for (const auto& m : matches)
        ids.push_back(m.item().id);
    return ids;
}

// Every match gets the same 0 and false, so the matches differ only in their entry and their place
// in the list.
std::vector<DeskLibraryMatch> matchesOf(const std::vector<CatalogWorkout>& items)
{
    std::vector<DeskLibraryMatch> matches;
    for (const auto& entry : makeDeskLibraryEntries(items))
        matches.push_back({entry, 0, false});
    return matches;
}

// Fills only byID; byName stays empty, so a workout's name adds nothing to its count in these
// tests.
DeskRideCounts ridden(std::map<std::string, int> byID)
{
    DeskRideCounts counts;
    counts.byID = std::move(byID);
    return counts;
}

TEST(DeskLibrarySectionTest, SectionsClaimWorkoutsInOrder)
{
    // The lengths probe the limits: 30 still counts as short, 30.5 is neither short nor long, and
    // neither is 60, while 90 is long.
    const auto from = matchesOf({
        deskWorkout("s1", "Short one", 20),
        deskWorkout("s2", "Short two", 30),
        deskWorkout("mid", "Middle", 30.5),
        deskWorkout("l1", "Long one", 200),
        deskWorkout("l2", "Long two", 90),
        deskWorkout("r1", "Ridden", 60),
    });
    struct Case {
        const char* name;
        int columns;
        std::map<std::string, int> rides;
        std::set<std::string> today;
        // Expected sections in display order, without the closing all section, which is checked
        // separately for every case.
        std::vector<std::pair<Kind, Ids>> shown;
    };
    // In the first case one column leaves room for s1 alone in again (2 rides against 1 for r1),
    // so short has to move on to s2. In the second r1 wins again with 3 rides, which leaves s1
    // free for short. Without rides there is no again section, and with zero columns only the all
    // section remains.
    const Case cases[] = {
        {"one column, ridden short shown in again", 1, {{"s1", 2}, {"r1", 1}}, {}, {{Kind::again, {"s1"}}, {Kind::short_, {"s2"}}, {Kind::long_, {"l1"}}}},
        {"again full, the ridden short shows in short", 1, {{"r1", 3}, {"s1", 1}}, {}, {{Kind::again, {"r1"}}, {Kind::short_, {"s1"}}, {Kind::long_, {"l1"}}}},
        {"today row claims first", 2, {}, {"s1", "l1"}, {{Kind::short_, {"s2"}}, {Kind::long_, {"l2"}}}},
        {"equal counts keep match order", 3, {{"l2", 1}, {"mid", 1}}, {}, {{Kind::again, {"mid", "l2"}}, {Kind::short_, {"s1", "s2"}}, {Kind::long_, {"l1"}}}},
        {"no columns", 0, {{"s1", 1}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sections = DeskLibrarySection::build(from, ridden(c.rides), c.columns, c.today);
        std::vector<std::pair<Kind, Ids>> shown;
        for (const auto& s : sections) {
            if (s.kind != Kind::all)
                shown.emplace_back(s.kind, idsOf(s.matches));
        }
        EXPECT_EQ(shown, c.shown);
        // Stops the test here if the list is empty, since back() on an empty vector is undefined.
        ASSERT_FALSE(sections.empty());
        EXPECT_EQ(sections.back().kind, Kind::all);
        // The all section repeats what the sections above it show, so it keeps all six matches
        // whatever was claimed.
        EXPECT_EQ(sections.back().matches.size(), from.size());
        EXPECT_EQ(sections.back().title(), "All 6 workouts");
    }
    // One column and only s1 ridden gives again, short, long, all, which is what the indexes below
    // rely on.
    const auto sections = DeskLibrarySection::build(from, ridden({{"s1", 2}}), 1, {});
    ASSERT_EQ(sections[1].kind, Kind::short_);
    EXPECT_EQ(sections[1].seeAllCount, 2); // s1 counts though shown in again
    ASSERT_TRUE(sections[1].seeAll);
    EXPECT_EQ(sections[1].seeAll->length, (DeskLengthRange {0, 30}));
    EXPECT_FALSE(sections[1].seeAll->browses());
    // The long workouts are l1 (200) and l2 (90); the count covers both although one column shows
    // just one.
    EXPECT_EQ(sections[2].seeAllCount, 2);
    EXPECT_EQ(sections[0].seeAllCount, 0);
    EXPECT_FALSE(sections[0].seeAll);
    // Without matches even the all section is left out.
    EXPECT_TRUE(DeskLibrarySection::build({}, {}, 4, {}).empty());
}

TEST(DeskLibrarySectionTest, KindsAndTexts)
{
    EXPECT_EQ(DeskLibrarySection::kindFromRaw("short"), Kind::short_);
    // Raw values are matched with their case, so a capital letter gives no kind.
    EXPECT_EQ(DeskLibrarySection::kindFromRaw("Short"), std::nullopt);
    DeskLibrarySection again {Kind::again, {}, std::nullopt, 0};
    EXPECT_EQ(again.id(), "again");
    EXPECT_EQ(again.title(), "Ride again");
    EXPECT_EQ(again.detail(), "Old favourites");
    EXPECT_EQ((DeskLibrarySection {Kind::long_, {}, std::nullopt, 0}).detail(), "For a free afternoon");
}

TEST(DeskTodayRowTest, PlansThenNeverRiddenSuggestions)
{
    // The ridden workout stands first on purpose: it has to drop behind the new ones although
    // match order favours it.
    const auto from = matchesOf({deskWorkout("r", "Ridden", 60), deskWorkout("p", "Planned", 60),
                                 deskWorkout("n1", "New one", 60), deskWorkout("n2", "New two", 60),
                                 deskWorkout("n3", "New three", 60)});
    const DeskRideCounts counts = ridden({{"r", 4}});
    PlannedWorkout plan {"plan-1", Date(), "Planned", std::nullopt, std::nullopt};
    const DeskTodayEntry planned {plan, deskWorkout("p", "Planned", 60)};
    struct Case {
        int columns;
        std::vector<DeskTodayEntry> plans;
        Ids ids;
    };
    // Two columns are taken off first, so 6 columns leave 4 places: the plan and three new
    // workouts. The seventh column lets the ridden r in, last. Three plans in 2 places are cut to
    // two, and the same workout planned twice is shown twice. With no plans, p is an ordinary new
    // workout and leads by match order.
    const Case cases[] = {
        {6, {planned}, {"p", "n1", "n2", "n3"}},
        {7, {planned}, {"p", "n1", "n2", "n3", "r"}},
        {2, {planned}, {}},
        {1, {}, {}},
        {4, {planned, planned, planned}, {"p", "p"}},
        {4, {}, {"p", "n1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        Ids ids;
        const auto row = DeskTodayRow::build(c.plans, from, counts, c.columns);
        for (const auto& e : row)
            ids.push_back(e.item.id);
        EXPECT_EQ(ids, c.ids);
        // When plans exist and there is room, the first entry must be one of them and still carry
        // its plan.
        if (!row.empty() && !c.plans.empty()) {
            EXPECT_TRUE(row.front().plan);
        }
    }
    // A negative count gives an empty list, just as zero does.
    EXPECT_TRUE(DeskTodayRow::suggestions(from, counts, {}, -1).empty());
}

TEST(DeskFriendsChipTest, TitleAndFaces)
{
    using S = Friend::Status;
    struct Case {
        std::vector<Friend> friends;
        std::string title;
    };
    // Riding and paused friends both count as riding, idle and hidden ones do not. A single one is
    // named by first name with leading spaces skipped; a name of spaces only is kept as it is.
    const Case cases[] = {
        {{}, "Friends"},
        {{Friend {.id = "1", .name = "Ana Berg", .status = S::idle}}, "Friends"},
        {{Friend {.id = "1", .name = "  Ana Berg", .status = S::riding}}, "Ana's riding"},
        {{Friend {.id = "1", .name = "   ", .status = S::paused}}, "   's riding"},
        {{Friend {.id = "1", .name = "A", .status = S::riding}, Friend {.id = "2", .name = "B", .status = S::paused}, Friend {.id = "3", .name = "C", .status = S::hidden}}, "2 riding"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeskFriendsChip::title(c.friends), c.title);
    // Paused friends 2 and 4 come ahead of the idle ones, and idle 1 takes the third and last
    // place before idle 3.
    const std::vector<Friend> five {Friend {.id = "1", .name = "A", .status = S::idle}, Friend {.id = "2", .name = "B", .status = S::paused}, Friend {.id = "3", .name = "C", .status = S::idle},
                                    Friend {.id = "4", .name = "D", .status = S::paused}, Friend {.id = "5", .name = "E", .status = S::hidden}};
    std::vector<std::string> ids;
    for (const Friend& f : DeskFriendsChip::faces(five))
        ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<std::string> {"2", "4", "1"}));
    EXPECT_EQ(DeskFriendsChip::title(five), "2 riding");
}

} // namespace
} // namespace tarvik
