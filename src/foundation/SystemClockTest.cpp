/*
 * Checks the live clock against the system's own wall clock and its continuous seconds against an
 * earlier reading.
 */
#include "foundation/SystemClock.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(SystemClock, ReadsTheWallClockSince2001AndAContinuousClockThatNeverGoesBack)
{
    SystemClock clock;
    // Two direct readings bracket the one under test, so no tolerance is needed.
    const Date before = Date::systemNow();
    const Date now = clock.now();
    const Date after = Date::systemNow();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);

    const double first = clock.continuousSeconds();
    const double second = clock.continuousSeconds();
    EXPECT_GT(first, 0);
    EXPECT_LE(first, second);
}

} // namespace
} // namespace tarvik
