/*
 * Checks the keyboard rules as one table of situations, and then the page state's caching, phases
 * and paging in a single running scenario. Two helpers build the table's situations, one with the
 * search field focused and one with a card selected. The second test changes the same feed step by
 * step, so its checks depend on the order of the lines above them.
 */
#include "library/desk/DeskLibraryKeyboard.h"
#include "library/desk/DeskLibraryPageState.h"
#include "library/desk/DeskLibraryToolbar.h"
#include "library/desk/testing/DeskTestWorkouts.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Key = DeskLibraryKey;
using Action = DeskLibraryKeyboard::Action;
using A = Action::Kind;

// Returns an optional so that a row can hold either an expected action or nullopt, and the
// comparison covers both.
std::optional<Action> act(A kind, int index = 0)
{
    return Action {kind, index};
}

// Leaves keyCard unset, so an expected index of 0 comes from the search branch and not from a
// selection.
DeskLibraryKeyboard searching(std::string text, int cards, bool canPin = false)
{
    DeskLibraryKeyboard k;
    k.searchFocused = true;
    k.text = std::move(text);
    k.cardCount = cards;
    k.columns = 4;
    k.canPin = canPin;
    return k;
}

// The defaults lay 10 cards out in rows 0–3, 4–7 and 8–9. The short last row is what the clamping
// cases need.
DeskLibraryKeyboard onCard(std::optional<int> card, int cards = 10, int columns = 4, bool constraintsEmpty = true)
{
    DeskLibraryKeyboard k;
    k.keyCard = card;
    k.cardCount = cards;
    k.columns = columns;
    k.constraintsEmpty = constraintsEmpty;
    return k;
}

// Each row is a full situation, so rows do not affect each other and a new rule can be covered by
// adding one.
TEST(DeskLibraryKeyboardTest, KeysAsATable)
{
    struct Case {
        const char* name;
        DeskLibraryKeyboard situation;
        Key key;
        bool command;
        bool other;
        std::optional<Action> action;
    };
    // The rows for the search field come first, then those for a selected card, then the ones
    // without a valid selection and clear all. Several come in pairs that differ in one modifier
    // or one field, such as command-return with and without the extra modifier, to show which
    // condition decides.
    const Case cases[] = {
        {"escape clears text", searching("ramp", 3), Key::escape, false, false, act(A::clearText)},
        {"escape leaves empty field", searching("", 3), Key::escape, false, false, act(A::leaveSearch)},
        {"tab pins", searching("45 min", 3, true), Key::tab, false, false, act(A::pin)},
        {"tab without typed length", searching("ramp", 3), Key::tab, false, false, std::nullopt},
        {"down selects first", searching("", 3), Key::down, false, false, act(A::select, 0)},
        {"down without cards", searching("", 0), Key::down, false, false, std::nullopt},
        {"return previews first", searching("", 3), Key::return_, false, false, act(A::preview, 0)},
        {"command-return in field", searching("", 3), Key::return_, true, false, std::nullopt},
        {"letters in field", searching("", 3), Key::s, false, false, std::nullopt},
        {"left on first", onCard(0), Key::left, false, false, act(A::select, 0)},
        {"left", onCard(5), Key::left, false, false, act(A::select, 4)},
        {"right on last", onCard(9), Key::right, false, false, act(A::select, 9)},
        {"up from first row", onCard(2), Key::up, false, false, act(A::focusSearch)},
        {"up from 7", onCard(7), Key::up, false, false, act(A::select, 3)},
        {"down from last row", onCard(8), Key::down, false, false, act(A::select, 9)},
        {"down", onCard(1), Key::down, false, false, act(A::select, 5)},
        {"return previews", onCard(3), Key::return_, false, false, act(A::preview, 3)},
        {"space previews", onCard(3), Key::space, false, false, act(A::preview, 3)},
        {"command-return starts", onCard(3), Key::return_, true, false, act(A::start, 3)},
        {"option-return", onCard(3), Key::return_, true, true, std::nullopt},
        {"s saves", onCard(3), Key::s, false, false, act(A::toggleSaved, 3)},
        {"shift-s", onCard(3), Key::s, false, true, std::nullopt},
        {"control-arrow", onCard(3), Key::left, true, false, std::nullopt},
        {"escape on a card", onCard(3), Key::escape, false, false, act(A::focusSearch)},
        {"tab on a card", onCard(3), Key::tab, false, false, std::nullopt},
        {"selection past the end", onCard(12), Key::left, false, false, std::nullopt},
        {"no selection", onCard(std::nullopt), Key::down, false, false, std::nullopt},
        {"clear all without constraints", onCard(std::nullopt), Key::backspace, true, false, std::nullopt},
        {"clear all", onCard(std::nullopt, 10, 4, false), Key::backspace, true, false, act(A::clearAll)},
        {"clear all with a card", onCard(2, 10, 4, false), Key::backspace, true, false, act(A::clearAll)},
        {"shift clear all", onCard(2, 10, 4, false), Key::backspace, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, as all rows share the one expectation below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.situation.action(c.key, c.command, c.other), c.action);
    }
}

// Runs from an incomplete feed to a complete one, then to a failed one, and ends with a separate
// feed for paging.
TEST(DeskLibraryPageStateTest, EntriesPhaseAndPaging)
{
    DeskLibraryPageState state;
    std::vector<CatalogWorkout> items {testing::deskWorkout("a", "A", 30)};
    DeskLibraryFeed feed;
    feed.displayedItems = &items;
    // The items are already set here, so this shows that an incomplete feed hides them and causes
    // no build.
    EXPECT_TRUE(state.entries(feed).empty());
    EXPECT_EQ(state.builds(), 0);
    EXPECT_EQ(DeskLibraryPageState::phase(feed, {}).kind, DeskLibraryPhase::Kind::loading);

    feed.isFeedComplete = true;
    EXPECT_EQ(state.entries(feed).size(), 1u);
    // The repeated call must be served from the cache, which the build count of 1 below confirms.
    EXPECT_EQ(state.entries(feed).size(), 1u);
    EXPECT_EQ(state.builds(), 1);
    // The feed points at this vector, so growing it in place is enough for the next call to see a
    // difference and build again.
    items.push_back(testing::deskWorkout("b", "B", 30));
    EXPECT_EQ(state.entries(feed).size(), 2u);
    EXPECT_EQ(state.builds(), 2);

    EXPECT_EQ(DeskLibraryPageState::phase(feed, {}).kind, DeskLibraryPhase::Kind::browsing);
    DeskLibraryQuery words;
    words.text = "ramp";
    EXPECT_EQ(DeskLibraryPageState::phase(feed, words).kind, DeskLibraryPhase::Kind::searching);
    // The feed is still complete here, so the check shows that an error outranks loaded items.
    feed.initialError = "Offline";
    EXPECT_EQ(DeskLibraryPageState::phase(feed, {}), (DeskLibraryPhase {DeskLibraryPhase::Kind::failed, "Offline"}));

    // Starts with every condition for loading met, then breaks one at a time and restores it
    // before the next, so each refusal has a single cause.
    DeskLibraryFeed paging;
    paging.localItemsLoaded = true;
    paging.hasMore = true;
    EXPECT_TRUE(DeskLibraryPageState::needsNextPage(paging));
    paging.isLoadingPage = true;
    EXPECT_FALSE(DeskLibraryPageState::needsNextPage(paging));
    paging.isLoadingPage = false;
    paging.pageError = "Could not load more workouts. Try again.";
    EXPECT_FALSE(DeskLibraryPageState::needsNextPage(paging));
    paging.pageError.reset();
    paging.localItemsLoaded = false;
    EXPECT_FALSE(DeskLibraryPageState::needsNextPage(paging));

    EXPECT_EQ(DeskLibraryToolbar::searchPlaceholder(139), "Search 139 workouts, or try \u201C45 min easy\u201D");
}

} // namespace
} // namespace tarvik
