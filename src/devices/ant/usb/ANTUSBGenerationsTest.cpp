#include "devices/ant/usb/ANTUSBGenerations.h"
#include "devices/ant/usb/testing/ANTUSBGenerationsInternals.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

TEST(ANTUSBGenerationsTest, ACompletionFromBeforeAReopenIsDroppedAndReleasesTheOldStick)
{
    ANTUSBGenerations<std::string> sticks;
    const auto first = sticks.open("first opening");
    sticks.submitted(first);      // the read in flight
    sticks.submitted(first);      // a write
    EXPECT_FALSE(sticks.close()); // transfers are still out: the handle must stay
    const auto second = sticks.open("second opening");
    ASSERT_NE(first, second);
    EXPECT_EQ(*sticks.currentStick(), "second opening");
    sticks.submitted(second);

    // The first opening's cancelled read comes back after the reopen: stale, and the stick stays
    // until its write is back too.
    auto stale = sticks.completed(first);
    EXPECT_FALSE(stale.isCurrent);
    EXPECT_FALSE(stale.release);
    EXPECT_EQ(ANTUSBGenerationsInternals::closedCount(sticks), 1u);
    stale = sticks.completed(first);
    EXPECT_FALSE(stale.isCurrent);
    EXPECT_EQ(stale.release, "first opening");
    EXPECT_EQ(ANTUSBGenerationsInternals::closedCount(sticks), 0u);

    // The current opening's completion is delivered and keeps its stick.
    const auto fresh = sticks.completed(second);
    EXPECT_TRUE(fresh.isCurrent);
    EXPECT_FALSE(fresh.release);
    EXPECT_EQ(sticks.close(), "second opening"); // nothing out: released at once
    EXPECT_EQ(sticks.current(), 0u);

    // A completion of a generation never known, or after everything closed, is stale too.
    EXPECT_FALSE(sticks.completed(second).isCurrent);
    EXPECT_FALSE(sticks.completed(0).isCurrent);
}

TEST(ANTUSBGenerationsTest, StoppingHandsBackClosedSticksStillWaiting)
{
    ANTUSBGenerations<int> sticks;
    sticks.submitted(sticks.open(1));
    EXPECT_FALSE(sticks.close());
    sticks.submitted(sticks.open(2));
    EXPECT_FALSE(sticks.close());
    const auto third = sticks.open(3);
    EXPECT_EQ(sticks.releaseClosed(), (std::vector<int> {1, 2}));
    EXPECT_EQ(sticks.current(), third);
    EXPECT_EQ(*sticks.currentStick(), 3);
}

} // namespace
} // namespace tarvik
