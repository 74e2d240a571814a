/*
 * Pins the exact wording of the Display page, including missing names, near-100% zoom and the
 * minus key cap.
 */
#include "desktop/DeskDisplayCopy.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DeskDisplayCopy, TitlesFollowTheDisplayAndItsAutomaticZoom)
{
    EXPECT_EQ(DeskDisplayCopy::sizeTitle(std::string("LG TV")), "Size on LG TV");
    EXPECT_EQ(DeskDisplayCopy::sizeTitle(std::string()), "Size");
    EXPECT_EQ(DeskDisplayCopy::sizeTitle(std::nullopt), "Size");
    EXPECT_EQ(DeskDisplayCopy::resetTitle(1.2), "Reset to 120%");
    // Off by 0.0005, which is inside the 0.001 tolerance, so no percentage is named.
    EXPECT_EQ(DeskDisplayCopy::resetTitle(1.0005), "Reset");
    EXPECT_EQ(DeskDisplayCopy::resetTitle(std::nullopt), "Reset");
    EXPECT_EQ(DeskDisplayCopy::sizeLabel(1.25), "Interface size, 125%");
}

TEST(DeskDisplayCopy, TheLimitNoteNamesTheChosenAndTheShownSize)
{
    // 1000 / 820 is about 1.2195, which must show rounded as 122%.
    EXPECT_EQ(DeskDisplayCopy::limitedNote(1.5, 1000.0 / 820.0),
              "This window is too small for 150%, so it shows at 122%. Make the window larger to see 150%.");
}

TEST(DeskDisplayCopy, TheKeyboardRowUsesTheMinusSign)
{
    const auto shortcuts = DeskDisplayCopy::shortcuts();
    ASSERT_EQ(shortcuts.size(), 3u);
    EXPECT_EQ(shortcuts[0], (DeskDisplayCopy::Shortcut {{"Ctrl", "+"}, "Larger"}));
    // U+2212 is a different character from the ASCII hyphen, so a hyphen on the cap would fail
    // here.
    EXPECT_EQ(shortcuts[1], (DeskDisplayCopy::Shortcut {{"Ctrl", "\u2212"}, "Smaller"}));
    EXPECT_EQ(shortcuts[2], (DeskDisplayCopy::Shortcut {{"Ctrl", "0"}, "Reset"}));
}

} // namespace
} // namespace tarvik
