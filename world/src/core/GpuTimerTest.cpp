#include "core/GpuTimer.h"

#include <gtest/gtest.h>

namespace vw {

TEST(Governor, LadderStepsFollowTheLowestScale) {
    EXPECT_EQ(Governor::stepsFor(0.5f), 5u);
    EXPECT_EQ(Governor::stepsFor(0.35f), 7u);
    EXPECT_EQ(Governor::stepsFor(1.0f), 1u);
}

TEST(Governor, SwitchesDownOnTheFifteenthReadingOverBudgetThenCoolsDown) {
    Governor g;
    g.steps = 5;
    g.budget = 10;
    g.cooldown = 0;
    for (int i = 0; i < 14; ++i) EXPECT_FALSE(g.run(20, 1.0f)) << i;
    auto s = g.run(20, 1.0f);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(*s, 0.66f); // the first entry whose predicted time 20 * s^2 fits 10 ms
    EXPECT_EQ(g.cooldown, 30u);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(g.run(20, *s));
}

TEST(Governor, GrowsAfterOneHundredTwentyReadingsWithRoomAndStopsAtTheEnds) {
    Governor g;
    g.steps = 5;
    g.budget = 10;
    g.cooldown = 0;
    for (int i = 0; i < 119; ++i) EXPECT_FALSE(g.run(2, 0.5f));
    auto s = g.run(2, 0.5f);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(*s, 0.66f);
    Governor top;
    top.steps = 5;
    top.budget = 10;
    top.cooldown = 0;
    for (int i = 0; i < 300; ++i) EXPECT_FALSE(top.run(1, 1.0f)); // at 1.0 it never grows
    Governor bottom = top;
    for (int i = 0; i < 300; ++i) EXPECT_FALSE(bottom.run(100, 0.5f)); // at the last entry it never shrinks
}

TEST(Governor, OffWithoutALadder) {
    Governor g;
    g.cooldown = 0;
    EXPECT_FALSE(g.run(100, 1.0f));
}

} // namespace vw
