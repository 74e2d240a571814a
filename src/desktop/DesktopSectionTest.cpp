/*
 * Checks the section names, the tab rules, the top bar's status text and the quit message as plain
 * function calls on fixed values.
 */
#include "desktop/DesktopSection.h"

#include "desktop/DeskQuitPrompt.h"
#include "desktop/DeskTopBarText.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using S = DesktopSection;

TEST(DesktopSection, RawValuesTitlesAndScreenNames)
{
    EXPECT_EQ(toString(S::calendar), "Calendar");
    EXPECT_EQ(title(S::devices), "Devices");
    EXPECT_EQ(analyticsScreen(S::history), "history");
    for (const S section : allDesktopSections) {
        // Starting from library, a parse that reported success without writing would fail the
        // comparison for the seven other sections.
        S back = S::library;
        ASSERT_TRUE(parse(toString(section), &back));
        EXPECT_EQ(back, section);
    }
    // A null target asks only whether the name exists: the lower-case analytics name, an empty
    // text and a trailing space must each miss.
    EXPECT_FALSE(parse("library", nullptr));
    EXPECT_FALSE(parse("", nullptr));
    EXPECT_FALSE(parse("Library ", nullptr));
}

TEST(DesktopSection, TheLibraryTabStaysLitInTheEditorAndCarriesTheDraftDot)
{
    EXPECT_TRUE(isLit(S::library, S::library));
    EXPECT_TRUE(isLit(S::library, S::editor));
    EXPECT_TRUE(isLit(S::editor, S::editor));
    EXPECT_FALSE(isLit(S::editor, S::library));
    EXPECT_FALSE(isLit(S::history, S::devices));

    EXPECT_TRUE(showsDraft(S::library, S::history, true));
    EXPECT_FALSE(showsDraft(S::library, S::history, false));
    // The draft is unsaved in this and the next two checks, so the selected section or the item
    // alone decides.
    EXPECT_FALSE(showsDraft(S::library, S::editor, true));
    EXPECT_FALSE(showsDraft(S::library, S::library, true));
    EXPECT_FALSE(showsDraft(S::editor, S::history, true));
}

TEST(DeskTopBarText, ItemStatusJoinsWhatHolds)
{
    EXPECT_EQ(DeskTopBarText::itemStatus(false, false), "");
    EXPECT_EQ(DeskTopBarText::itemStatus(true, false), "Selected");
    EXPECT_EQ(DeskTopBarText::itemStatus(false, true), "Unsaved draft");
    EXPECT_EQ(DeskTopBarText::itemStatus(true, true), "Selected, Unsaved draft");
}

TEST(DeskQuitPrompt, SaysWhatWouldBeLost)
{
    EXPECT_EQ(DeskQuitPrompt::message(true, false), "You have a ride in progress.");
    EXPECT_EQ(DeskQuitPrompt::message(true, true),
              "You have a ride in progress and unsaved workout changes, which will be lost.");
    EXPECT_EQ(DeskQuitPrompt::message(false, true), "Your workout has unsaved changes, which will be lost.");
    // With nothing to lose there is no message at all, rather than an empty one.
    EXPECT_EQ(DeskQuitPrompt::message(false, false), std::nullopt);
}

} // namespace
} // namespace tarvik
