/*
 * Checks the message for a lockout, a wrong entry and neither.
 */
#include "app/RiderPINMessage.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RiderPINMessage, RoundsTheLockoutUpToWholeSeconds)
{
    EXPECT_EQ(RiderPINMessage::text(29.2, false), "Too many tries. Wait 30 seconds.");
    // With both inputs set the lockout text wins.
    EXPECT_EQ(RiderPINMessage::text(0.2, true), "Too many tries. Wait 1 seconds.");
    // A whole number stays as it is: 30, not 31.
    EXPECT_EQ(RiderPINMessage::text(30.0, false), "Too many tries. Wait 30 seconds.");
    EXPECT_EQ(RiderPINMessage::text(std::nullopt, true), "That PIN didn't match.");
    EXPECT_EQ(RiderPINMessage::text(std::nullopt, false), std::nullopt);
}

} // namespace
} // namespace tarvik
