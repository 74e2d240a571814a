/*
 * Checks the lock schedule and the handling of stored records, with fixed dates in place of a
 * clock.
 */
#include "app/PINLockout.h"
#include "foundation/Json.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(PINLockoutTest, TheScheduleDoublesUpToAnHour)
{
    // The eighth value would be 3840 s by doubling, so the cap shows from there on.
    const double expected[] = {30, 60, 120, 240, 480, 960, 1920, 3600, 3600, 3600};
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(PINLockout::lockLength(n), expected[n - 1]) << n;
    // A huge count must not reach the shift unbounded.
    EXPECT_EQ(PINLockout::lockLength(1000000), 3600);
}

TEST(PINLockoutTest, RoundTripsAndADamagedLengthCountsAsTheLongest)
{
    PINLockout lockout;
    // The fifth call locks: the failures return to 0 and the end is 1000 + 30 = 1030.
    for (int i = 0; i < 5; ++i)
        lockout.recordWrong(Date(1000));
    EXPECT_EQ(lockout.failures, 0);
    EXPECT_EQ(lockout.lockouts, 1);
    EXPECT_EQ(lockout.until, Date(1030));
    EXPECT_EQ(PINLockout::fromJson(lockout.toJson()), lockout);
    EXPECT_EQ(PINLockout::fromJson(PINLockout {}.toJson()), PINLockout {});

    // A record edited to a lock of years ends within the longest lock.
    lockout.until = Date(1000 + 1e9);
    lockout.lockSeconds = 1e9;
    bool moved = false;
    EXPECT_EQ(lockout.remaining(Date(1000), &moved), 3600);
    EXPECT_TRUE(moved);
    EXPECT_EQ(lockout.until, Date(4600));
    // Exactly at the end nothing is left, so the lock is over.
    EXPECT_EQ(lockout.remaining(Date(4600), &moved), std::nullopt);
    EXPECT_FALSE(moved);
}

} // namespace
} // namespace tarvik
