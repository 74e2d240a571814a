/*
 * Feeds the clock made-up round trips around a fixed t0 and checks the offset it settles on. The
 * send time stays at t0, so the receive time alone sets the round trip and the relay time alone
 * sets the lead.
 */
#include "world_session/EventClock.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const Date t0 = Date::fromUnix(1700000000);

double ms(Date d)
{
    return d.unixSeconds() * 1000;
}

TEST(EventClockTest, AcceptsRoundTripsBelowTenSecondsOnly)
{
    EventClock clock;
    // Exactly 10 s is already too long; the limit is exclusive.
    clock.roundTrip(ms(t0), ms(t0) + 5000, t0.addingSeconds(10.0));
    EXPECT_TRUE(clock.samples.empty());
    // An answer received before its probe was sent has a negative round trip.
    clock.roundTrip(ms(t0), ms(t0) + 5000, t0.addingSeconds(-0.1));
    EXPECT_TRUE(clock.samples.empty());
    clock.roundTrip(ms(t0), ms(t0) + 5000, t0.addingSeconds(9.999));
    ASSERT_EQ(clock.samples.size(), 1u);
    EXPECT_NEAR(*clock.offset, 5 - 9.999 / 2, 1e-6);
}

TEST(EventClockTest, TakesTheQuickestOfTheEightNewest)
{
    EventClock clock;
    // Round trips 0.30, 0.10 and 0.10 s: the first 0.10 answer's offset wins.
    clock.roundTrip(ms(t0), ms(t0) + 1000, t0.addingSeconds(0.30));
    clock.roundTrip(ms(t0), ms(t0) + 2000, t0.addingSeconds(0.10));
    clock.roundTrip(ms(t0), ms(t0) + 3000, t0.addingSeconds(0.10));
    EXPECT_NEAR(*clock.offset, 2 - 0.05, 1e-6);

    EventClock eight;
    eight.roundTrip(ms(t0), ms(t0) + 9000, t0.addingSeconds(0.01)); // quickest, then pushed out
    for (int i = 0; i < 8; ++i)
        eight.roundTrip(ms(t0), ms(t0) + 1000 * i, t0.addingSeconds(0.5 - 0.01 * i));
    EXPECT_EQ(eight.samples.size(), 8u);
    // The last answer is the quickest left, at 0.43 s: 7 - 0.215 = 6.785 s.
    EXPECT_NEAR(*eight.offset, 7 - (0.5 - 0.07) / 2, 1e-6);
}

TEST(EventClockTest, SeedFromHelloGivesAnOffsetButNoStamps)
{
    EventClock clock;
    clock.seed(ms(t0) + 5000, t0);
    EXPECT_NEAR(*clock.offset, 5, 1e-6);
    EXPECT_FALSE(clock.stamp(t0));
    EXPECT_NEAR(clock.localDate(ms(t0) + 5000).secondsSince(t0), 0, 1e-6);
    clock.roundTrip(ms(t0), ms(t0) + 1000, t0.addingSeconds(0.2));
    clock.seed(ms(t0) + 9000, t0);
    // The probe replaced the seeded 5 s by 1 - 0.2 / 2.
    EXPECT_NEAR(*clock.offset, 0.9, 1e-6) << "a hello after the first sample leaves the clock alone";
    EXPECT_NEAR(*clock.stamp(t0), ms(t0) + 900, 1e-3);
}

} // namespace
} // namespace tarvik
