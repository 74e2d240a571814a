/*
 * Checks cap sizes in both modes, the padding and width rules, and how key lists turn into cap
 * texts and a spoken label.
 */
#include "design/DeskKeysLogic.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DeskKeysLogic, CapMetricsByMode)
{
    const auto regular = DeskKeysLogic::metrics(false);
    EXPECT_DOUBLE_EQ(regular.fontSize, 11);
    EXPECT_DOUBLE_EQ(regular.height, 20);
    EXPECT_DOUBLE_EQ(regular.cornerRadius, 4.5);
    const auto compact = DeskKeysLogic::metrics(true);
    EXPECT_DOUBLE_EQ(compact.fontSize, 10);
    EXPECT_DOUBLE_EQ(compact.height, 17);
    EXPECT_DOUBLE_EQ(compact.cornerRadius, 4);
}

TEST(DeskKeysLogic, PaddingOnlyForTextsOfTwoOrMoreCharacters)
{
    EXPECT_DOUBLE_EQ(DeskKeysLogic::padding(0, false), 0);
    // One character is the last count without padding; from two on, the mode's own value applies.
    EXPECT_DOUBLE_EQ(DeskKeysLogic::padding(1, false), 0);
    EXPECT_DOUBLE_EQ(DeskKeysLogic::padding(2, false), 5);
    EXPECT_DOUBLE_EQ(DeskKeysLogic::padding(2, true), 3);
    EXPECT_DOUBLE_EQ(DeskKeysLogic::minimumWidth(std::nullopt, false), 20);
    // A given width replaces the fallback outright, so 60 is returned as it is.
    EXPECT_DOUBLE_EQ(DeskKeysLogic::minimumWidth(60, false), 60);
}

TEST(DeskKeysLogic, CompactJoinsAllKeysIntoOneCap)
{
    const std::vector<std::string> keys {"Ctrl", "K"};
    EXPECT_EQ(DeskKeysLogic::caps(keys, false), keys);
    EXPECT_EQ(DeskKeysLogic::caps(keys, true), (std::vector<std::string> {"CtrlK"}));
    EXPECT_EQ(DeskKeysLogic::accessibilityLabel(keys), "Ctrl K");
    // An empty list differs by mode: regular form gives no caps at all, compact form one cap with
    // an empty text, so callers can't take the count as the number of keys.
    EXPECT_TRUE(DeskKeysLogic::caps({}, false).empty());
    EXPECT_EQ(DeskKeysLogic::caps({}, true), (std::vector<std::string> {""}));
    EXPECT_EQ(DeskKeysLogic::accessibilityLabel({}), "");
}

} // namespace
} // namespace tarvik
