/*
 * Checks the end-ride prompt as a plain value, with no dialog: prompts are built by their
 * factories and their texts, actions, equality and next prompts compared with literals. The action
 * lists are compared whole, so order, titles and the Return and Escape flags are all pinned.
 */
#include "ride/screen/DeskEndRidePrompt.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Role = DeskEndRideAction::Role;

TEST(DeskEndRidePrompt, MessagesCarryTheClockTimeOfTheSnapshot)
{
    // 59 seconds stays below a minute and shows as 0:59, while 3600 gains an hours field as
    // 1:00:00.
    EXPECT_EQ(DeskEndRidePrompt::end(59, false).message(),
              "0:59 ridden. Saved rides go to History and your connected apps.");
    EXPECT_EQ(DeskEndRidePrompt::end(3600, false).message(),
              "1:00:00 ridden. Saved rides go to History and your connected apps.");
    EXPECT_EQ(DeskEndRidePrompt::end(59, true).message(), "0:59 ridden. Simulated rides are saved to History only.");
    // 125 seconds is two minutes and five seconds, so 2:05.
    EXPECT_EQ(DeskEndRidePrompt::discard(125, true).message(),
              "2:05 of riding is deleted and never uploaded. This can\u2019t be undone.");
    // The discard text does not depend on whether the ride was simulated.
    EXPECT_EQ(DeskEndRidePrompt::discard(125, false).message(), DeskEndRidePrompt::discard(125, true).message());
    EXPECT_EQ(DeskEndRidePrompt::empty().message(), "Nothing has been recorded yet, so there is nothing to save.");
}

TEST(DeskEndRidePrompt, SimulationChangesOnlyTheMessage)
{
    const auto real = DeskEndRidePrompt::end(60, false);
    const auto simulated = DeskEndRidePrompt::end(60, true);
    EXPECT_EQ(real.title(), simulated.title());
    EXPECT_EQ(real.actions(), simulated.actions());
    EXPECT_NE(real.message(), simulated.message());
    // The simulation flag counts in equality although title and actions match; the next line
    // differs by kind alone.
    EXPECT_NE(real, simulated);
    EXPECT_NE(real, DeskEndRidePrompt::discard(60, false));
    EXPECT_EQ(DeskEndRidePrompt::empty(), DeskEndRidePrompt::empty());
}

TEST(DeskEndRidePrompt, EachPromptOffersItsActionsWithOneDefaultAndOneCancel)
{
    const struct {
        DeskEndRidePrompt prompt;
        const char* title;
        std::vector<DeskEndRideAction> actions;
    } cases[] = {
        {DeskEndRidePrompt::end(10, false), "End ride?", {{Role::save, "Save ride", true, false}, {Role::keepRiding, "Keep riding", false, true}, {Role::askDiscard, "Discard ride", false, false}}},
        {DeskEndRidePrompt::discard(10, false), "Discard this ride?", {{Role::back, "Cancel", false, true}, {Role::discard, "Discard ride", true, false}}},
        {DeskEndRidePrompt::empty(), "End ride?", {{Role::keepRiding, "Keep riding", false, true}, {Role::discard, "End ride", true, false}}},
    };
    // The list comparison already fixes the flags of these cases; the counts below state the rule
    // itself, so a changed expected list with two defaults would still fail. A bool adds as 0 or
    // 1.
    for (const auto& c : cases) {
        EXPECT_EQ(c.prompt.title(), c.title);
        EXPECT_EQ(c.prompt.actions(), c.actions);
        int defaults = 0;
        int cancels = 0;
        for (const auto& action : c.prompt.actions()) {
            defaults += action.isDefault;
            cancels += action.isCancel;
        }
        EXPECT_EQ(defaults, 1);
        EXPECT_EQ(cancels, 1);
    }
}

TEST(DeskEndRidePrompt, OnlyAskDiscardAndBackKeepTheDialogOpen)
{
    const auto end = DeskEndRidePrompt::end(125, true);
    EXPECT_EQ(end.after(Role::askDiscard), DeskEndRidePrompt::discard(125, true));
    // The round trip must keep both the 125 seconds and the simulation flag, or the restored
    // prompt would not equal the first.
    EXPECT_EQ(end.after(Role::askDiscard)->after(Role::back), end);
    for (Role role : {Role::save, Role::keepRiding, Role::discard})
        EXPECT_FALSE(end.after(role)) << toString(role);
    // An empty prompt has no confirmation to open or leave, so both roles that move between
    // prompts elsewhere give none here.
    EXPECT_FALSE(DeskEndRidePrompt::empty().after(Role::askDiscard));
    EXPECT_FALSE(DeskEndRidePrompt::empty().after(Role::back));
    // Confirming the discard is final and closes the dialog.
    EXPECT_FALSE(DeskEndRidePrompt::discard(1, false).after(Role::discard));
}

} // namespace
} // namespace tarvik
