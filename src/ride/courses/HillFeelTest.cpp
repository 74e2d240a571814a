/*
 * Checks how a hill feel limits its three values, turns course grades into felt grades and
 * converts to and from whole percent. The tests share only the two constants for non-finite input,
 * so they can run in any order. Results that are a limit or the cap itself are compared exactly,
 * while products such as 1.5 * 0.04 are compared with a small tolerance for rounding.
 */
#include "ride/courses/HillFeel.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tarvik;

namespace {
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();
} // namespace

TEST(HillFeelTest, InitialiserLimitsEachValueAndDefaultsWhatIsNotFinite)
{
    // An infinity takes the default and not the nearest limit: -infinity as the cap gives 0.2,
    // while 0.05 gives 0.08.
    const struct {
        HillFeel given;
        double climbScale, descentScale, climbCap;
    } cases[] = {
        {HillFeel(2, -1, 0.5), 1.5, 0.0, 0.2},
        {HillFeel(0.1, 3, 0.05), 0.5, 1.0, 0.08},
        {HillFeel(1.2, 0.3, 0.12), 1.2, 0.3, 0.12},
        {HillFeel(notANumber, infinite, -infinite), 1.0, 0.5, 0.2},
        {HillFeel(), 1.0, 0.5, 0.2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.given.climbScale, c.climbScale);
        EXPECT_EQ(c.given.descentScale, c.descentScale);
        EXPECT_EQ(c.given.climbCap, c.climbCap);
    }
}

TEST(HillFeelTest, FeltGradeScalesClimbsUnderTheCapAndDescents)
{
    const HillFeel feel(1.5, 0.5, 0.1);
    EXPECT_DOUBLE_EQ(feel.felt(0.04), 0.06);
    EXPECT_EQ(feel.felt(0.08), 0.1); // 0.12 capped
    EXPECT_EQ(feel.felt(0.0), 0.0);
    EXPECT_DOUBLE_EQ(feel.felt(-0.3), -0.15); // descents are never capped
    EXPECT_EQ(feel.felt(notANumber), 0.0);
    // The finite check comes before the cap, so infinity gives 0 and not 0.1.
    EXPECT_EQ(feel.felt(infinite), 0.0);
}

TEST(HillFeelTest, ControlsShowWholePercentRoundedAwayFromZero)
{
    const HillFeel standard;
    EXPECT_EQ(standard.percent(HillFeel::Control::climbs), 100);
    EXPECT_EQ(standard.percent(HillFeel::Control::downhills), 50);
    EXPECT_EQ(standard.percent(HillFeel::Control::steepest), 20);
    // 0.125 is exact in binary, so 12.5 is a true tie and goes up to 13.
    EXPECT_EQ(HillFeel(1, 0.125, 0.2).percent(HillFeel::Control::downhills), 13);
}

TEST(HillFeelTest, ControlTitlesAndRanges)
{
    EXPECT_EQ(title(HillFeel::Control::climbs), "Climbs");
    EXPECT_EQ(title(HillFeel::Control::downhills), "Downhills");
    EXPECT_EQ(title(HillFeel::Control::steepest), "Steepest climb");
    EXPECT_EQ(range(HillFeel::Control::climbs), std::make_pair(50, 150));
    EXPECT_EQ(range(HillFeel::Control::downhills), std::make_pair(0, 100));
    EXPECT_EQ(range(HillFeel::Control::steepest), std::make_pair(8, 20));
}

TEST(HillFeelTest, SettingAControlLimitsItsPercentAndKeepsTheOthers)
{
    const HillFeel feel(1.2, 0.3, 0.15);
    EXPECT_EQ(feel.setting(HillFeel::Control::climbs, 130), HillFeel(1.3, 0.3, 0.15));
    // 140 is cut to 100 before the division by 100, just as 2 is raised to 8 below.
    EXPECT_EQ(feel.setting(HillFeel::Control::downhills, 140), HillFeel(1.2, 1.0, 0.15));
    EXPECT_EQ(feel.setting(HillFeel::Control::steepest, 2), HillFeel(1.2, 0.3, 0.08));
}
