// What the hosting sheet offers to choose, as tables: the kind cards for a draft (the race coming
// soon, a locked kind and why), the step labels around the step shown, and the clubs a ride may
// be hosted as.

#include "hosting/DeskHostClubChoice.h"
#include "hosting/DeskHostKindCard.h"
#include "hosting/DeskHostStepLabel.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Builds the cards for both kinds that can be hosted, unlocked and locked, and compares them
// column by column: the same index in enabled, selected and help belongs to one card, in the order
// group ride, workout together, race.
TEST(DeskHostKindCard, TheRaceIsComingSoonAndALockedKindKeepsTheOthersShut)
{
    struct Case {
        DeskEvent::Kind kind;
        bool locked;
        std::vector<bool> enabled;
        std::vector<bool> selected;
        std::vector<std::string> help;
    };
    // The sentence names the draft's kind, the one that stays, and not the kind of the card that
    // shows it.
    const std::string lockedGroup = "Riders signed up for a group ride, so it stays one.";
    const std::string lockedWorkout = "Riders signed up for a workout together, so it stays one.";
    // The race is shut in every row, but help comes from the lock alone: an unlocked race card has
    // no sentence, and under a lock it carries the same one as the other shut card.
    const Case cases[] = {
        {DeskEvent::Kind::groupRide, false, {true, true, false}, {true, false, false}, {"", "", ""}},
        {DeskEvent::Kind::workoutTogether, false, {true, true, false}, {false, true, false}, {"", "", ""}},
        {DeskEvent::Kind::groupRide, true, {true, false, false}, {true, false, false}, {"", lockedGroup, lockedGroup}},
        {DeskEvent::Kind::workoutTogether, true, {false, true, false}, {false, true, false}, {lockedWorkout, "", lockedWorkout}},
    };
    for (const Case& c : cases) {
        DeskHostDraft draft;
        draft.kind = c.kind;
        draft.kindLocked = c.locked;
        const auto cards = DeskHostKindCard::of(draft);
        ASSERT_EQ(cards.size(), 3u);
        std::vector<bool> enabled, selected;
        std::vector<std::string> help;
        for (const auto& card : cards) {
            enabled.push_back(card.enabled);
            selected.push_back(card.selected);
            help.push_back(card.help);
        }
        // All rows run through these same checks, so the streamed text tells which row failed.
        EXPECT_EQ(enabled, c.enabled) << DeskHostKindCard::nameOf(c.kind) << " locked " << c.locked;
        EXPECT_EQ(selected, c.selected) << DeskHostKindCard::nameOf(c.kind);
        EXPECT_EQ(help, c.help) << DeskHostKindCard::nameOf(c.kind) << " locked " << c.locked;
    }
}

TEST(DeskHostKindCard, EachCardNamesItsKindAndSaysWhatItIs)
{
    // A default draft is enough, because name, title, icon, tone and pitch depend on the card's
    // kind and not on the draft.
    const auto cards = DeskHostKindCard::of(DeskHostDraft {});
    // Ends the test on a wrong count, since the lines below index up to cards[2].
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].name, "groupRide");
    EXPECT_EQ(cards[0].title, "Group ride");
    EXPECT_EQ(cards[0].tone, "success");
    // Title and pitch are joined by a full stop and a space; the last full stop is the pitch's
    // own.
    EXPECT_EQ(cards[0].accessibleName, "Group ride. Ride a course together, each at their own power.");
    EXPECT_EQ(cards[1].name, "workoutTogether");
    EXPECT_EQ(cards[1].icon, "power");
    EXPECT_EQ(cards[1].tone, "brand");
    EXPECT_EQ(cards[2].name, "race");
    EXPECT_TRUE(cards[2].soon);
    EXPECT_FALSE(cards[0].soon);
}

TEST(DeskHostStepLabel, StepsBeforeTheShownOneAreDoneAndAfterItLater)
{
    // A label's state follows from its place relative to the shown step: with the second step
    // shown, the first is done, the second current and the third later.
    const struct {
        DeskHostStep shown;
        std::vector<std::string> states;
    } cases[] = {
        {DeskHostStep::ride, {"current", "later", "later"}},
        {DeskHostStep::when, {"done", "current", "later"}},
        {DeskHostStep::course, {"done", "done", "current"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> states;
        for (const auto& label : DeskHostStepLabel::of(c.shown))
            states.push_back(label.state);
        EXPECT_EQ(states, c.states);
    }
    const auto labels = DeskHostStepLabel::of(DeskHostStep::ride);
    // Numbers count from 1 while the list counts from 0, so index 2 is step 3.
    EXPECT_EQ(labels[2].number, 3);
    EXPECT_EQ(labels[2].title, "Course");
    EXPECT_EQ(labels[2].accessibleName, "Step 3 of 3: Course");
}

// Fills in just what these tests need. The colour is the same for each club, as no check here
// compares it.
DeskClubOverview club(std::string id, std::string name, DeskClubRole role, int members)
{
    DeskClubOverview overview;
    overview.club.id = std::move(id);
    overview.club.name = std::move(name);
    overview.club.role = role;
    overview.club.memberCount = members;
    overview.club.color = 0x2F7DE1;
    return overview;
}

TEST(DeskHostClubChoice, OnlyTheClubsTheRiderRunsAreOfferedAndTheChosenOneHosts)
{
    // One club for each of three roles. The plain member's club sits in the middle and is dropped,
    // so the list closes up and "tempo" moves from index 2 to index 1.
    const std::vector<DeskClubOverview> clubs {club("harbour", "Harbour Riders", DeskClubRole::owner, 1),
                                               club("hills", "Hill Goats", DeskClubRole::member, 4),
                                               club("tempo", "Tempo Club", DeskClubRole::admin, 12)};
    DeskHostDraft draft;
    auto offered = DeskHostClubChoice::of(clubs, draft);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].id, "harbour");
    // A count of one takes the singular; the 12 below takes the plural.
    EXPECT_EQ(offered[0].members, "1 member");
    EXPECT_EQ(offered[0].initials, "HR");
    EXPECT_EQ(offered[1].members, "12 members");
    // A fresh draft matches none of the club ids, so no entry is selected and the host's name
    // falls back to the rider.
    EXPECT_EQ(DeskHostClubChoice::chosen(offered), std::nullopt);
    EXPECT_EQ(DeskHostClubChoice::hostName(offered), "Me");

    draft.clubID = "tempo";
    // The selection is stored in the list when of() builds it, so the list has to be made again
    // after the draft's club changes; the earlier one would still have nothing selected.
    offered = DeskHostClubChoice::of(clubs, draft);
    ASSERT_TRUE(DeskHostClubChoice::chosen(offered).has_value());
    EXPECT_EQ(DeskHostClubChoice::chosen(offered)->id, "tempo");
    EXPECT_EQ(DeskHostClubChoice::hostName(offered), "Tempo Club");

    // A club the rider no longer runs hosts nothing: the rider hosts.
    draft.clubID = "hills";
    offered = DeskHostClubChoice::of(clubs, draft);
    // of() leaves "hills" out for its role before it compares ids, so no entry is selected
    // although the draft still names that club.
    EXPECT_EQ(DeskHostClubChoice::chosen(offered), std::nullopt);
    EXPECT_EQ(DeskHostClubChoice::hostName(offered), "Me");
}

} // namespace
} // namespace tarvik
