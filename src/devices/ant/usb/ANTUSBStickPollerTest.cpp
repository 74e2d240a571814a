#include "devices/ant/usb/ANTUSBStickPoller.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Poller = ANTUSBStickPoller<int>;
using Action = Poller::Action;

TEST(ANTUSBStickPollerTest, OpensAtTheSecondLookAndClosesWhenPulledOut)
{
    Poller poller;
    EXPECT_EQ(poller.next({}, std::nullopt).action, Action::none);
    EXPECT_EQ(poller.next({7}, std::nullopt).action, Action::none); // just arrived
    const auto step = poller.next({7}, std::nullopt);
    EXPECT_EQ(step.action, Action::open);
    EXPECT_EQ(step.device, 7);
    EXPECT_EQ(poller.next({7}, 7).action, Action::none);
    EXPECT_EQ(poller.next({}, 7).action, Action::close);

    // A stick seen once and gone again before the second look is never opened.
    EXPECT_EQ(poller.next({8}, std::nullopt).action, Action::none);
    EXPECT_EQ(poller.next({}, std::nullopt).action, Action::none);
    EXPECT_EQ(poller.next({8}, std::nullopt).action, Action::none);
    EXPECT_EQ(poller.next({8}, std::nullopt).action, Action::open);
}

TEST(ANTUSBStickPollerTest, AStickThatFailedToOpenWaitsUntilItIsReplugged)
{
    Poller poller;
    poller.openFailed(7);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(poller.next({7}, std::nullopt).action, Action::none);
    // A second stick is tried meanwhile.
    EXPECT_EQ(poller.next({7, 9}, std::nullopt).action, Action::none);
    EXPECT_EQ(poller.next({7, 9}, std::nullopt).device, 9);
    // Pulled out and plugged back in: tried again.
    EXPECT_EQ(poller.next({}, std::nullopt).action, Action::none);
    EXPECT_EQ(poller.next({7}, std::nullopt).action, Action::none);
    EXPECT_EQ(poller.next({7}, std::nullopt).action, Action::open);
}

} // namespace
} // namespace tarvik
