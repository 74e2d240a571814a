/*
 * Pins the numbers of the scrub rule, readout, pinch threshold and attention pulse, with the edge
 * cases of each.
 */
#include "design/ChartScrub.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(ChartScrub, RuleStaysInsideTheCanvas)
{
    EXPECT_DOUBLE_EQ(ChartScrub::ruleX(0, 200), 0.5);
    EXPECT_DOUBLE_EQ(ChartScrub::ruleX(200, 200), 199.5);
    EXPECT_DOUBLE_EQ(ChartScrub::ruleX(80, 200), 80);
    // Below a width of 1 the two limits cross, and the result is width − 0.5, here 0.1, not the
    // usual minimum of 0.5.
    EXPECT_DOUBLE_EQ(ChartScrub::ruleX(0.2, 0.6), 0.1);
    EXPECT_DOUBLE_EQ(ChartScrub::ruleX(-30, 200), 0.5);
    // Passing true resolves the dark variant, which also carries its own alpha.
    EXPECT_EQ(ChartScrub::ringColor.resolve(true), (DesignColor {0x000000, 0.7}));
    EXPECT_EQ(ChartScrub::ringColor.resolve(false), (DesignColor {0xffffff, 1}));
}

TEST(ChartScrub, ReadoutScalesWithAFixedSize)
{
    const auto standard = ChartScrub::readout(std::nullopt);
    EXPECT_DOUBLE_EQ(standard.spacing, 8);
    EXPECT_DOUBLE_EQ(standard.dotDiameter, 6);
    EXPECT_EQ(standard.timeFont, (FontSpec {"Geist-Bold", 12}));
    // At size 10 the spacing is 0.75 × 10 and the dot 0.45 × 10, while both fonts keep size 10.
    const auto fixed = ChartScrub::readout(10);
    EXPECT_DOUBLE_EQ(fixed.spacing, 7.5);
    EXPECT_DOUBLE_EQ(fixed.dotDiameter, 4.5);
    EXPECT_EQ(fixed.timeFont, (FontSpec {"GeistMono-Bold", 10}));
    EXPECT_EQ(fixed.valueFont, (FontSpec {"GeistMono-SemiBold", 10}));
}

TEST(ChartScrub, PinchNeedsAHundredthOfChange)
{
    EXPECT_FALSE(ChartScrub::pinchChanged(1.0));
    EXPECT_FALSE(ChartScrub::pinchChanged(1.005));
    EXPECT_TRUE(ChartScrub::pinchChanged(1.01));
    EXPECT_TRUE(ChartScrub::pinchChanged(0.98));
}

TEST(AttentionPulse, PhasesAndReduceMotion)
{
    EXPECT_DOUBLE_EQ(AttentionPulse::outlineOpacity(false, false), 0.2);
    EXPECT_DOUBLE_EQ(AttentionPulse::glow(false, false), 0);
    EXPECT_DOUBLE_EQ(AttentionPulse::outlineOpacity(true, false), 0.95);
    EXPECT_DOUBLE_EQ(AttentionPulse::glow(true, false), 0.55);
    // With reduce motion the off beat must give the same bright values as the on beat, so nothing
    // swings.
    EXPECT_DOUBLE_EQ(AttentionPulse::outlineOpacity(false, true), 0.95);
    EXPECT_DOUBLE_EQ(AttentionPulse::glow(false, true), 0.55);
}

} // namespace
} // namespace tarvik
