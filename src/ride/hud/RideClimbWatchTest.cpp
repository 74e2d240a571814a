/*
 * Checks the climb card and the topped effort on a made-up 2000 m course. The helpers build a
 * course, a climb, a position and a steady run of records, with distances chosen so that each
 * limit can be worked out by hand.
 */
#include "ride/hud/RideClimbWatch.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Flat course of 21 points, 100 m apart, so that the last lies at the full 2000 m.
Route course(bool loop)
{
    Route r;
    r.id = "hills";
    r.lengthMeters = 2000;
    r.loop = loop;
    for (int i = 0; i <= 20; ++i)
        r.points.push_back({i * 100.0, 0, i * 0.001, 0, 0});
    return r;
}

Climb climb(double start, double end)
{
    Climb c;
    c.startMeters = start;
    c.endMeters = end;
    return c;
}

// Ride distance and lap distance are given apart because they differ from the second lap of a loop
// on.
RoutePosition at(double distance, double lap)
{
    RoutePosition p;
    p.distanceMeters = distance;
    p.lapDistanceMeters = lap;
    return p;
}

// One record a second at constant speed and power: record i lies at `from` + `step` × i metres.
std::vector<RideRecord> ridden(double from, double step, int count)
{
    std::vector<RideRecord> out;
    for (int i = 0; i < count; ++i) {
        RideRecord r;
        r.elapsed = i;
        r.timestamp = Date(i);
        r.sample.powerWatts = 250;
        r.route = RouteSample {from + step * i};
        out.push_back(r);
    }
    return out;
}

TEST(RideClimbWatch, AClimbWithin300MetresAheadShowsAndOneFurtherDoesNot)
{
    const auto route = std::optional(course(false));
    const std::vector<Climb> climbs {climb(400, 600)};
    const auto ahead = RideClimbWatch::card(route, at(100, 100), climbs, {});
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->phase.kind, ClimbPhase::Kind::ahead);
    EXPECT_EQ(ahead->secondsOnClimb, std::nullopt);
    // The foot is 400 - 99 = 301 m away, 1 m beyond the lookahead; from 100 m it was exactly 300
    // and still counted.
    EXPECT_EQ(RideClimbWatch::card(route, at(99, 99), climbs, {}), std::nullopt);
    EXPECT_EQ(RideClimbWatch::card(route, std::nullopt, climbs, {}), std::nullopt);
    EXPECT_EQ(RideClimbWatch::card(std::nullopt, at(100, 100), climbs, {}), std::nullopt);
}

TEST(RideClimbWatch, SecondsOnTheClimbCountFromTheFootOrFromARunThatBeganPastIt)
{
    const auto route = std::optional(course(false));
    const std::vector<Climb> climbs {climb(400, 600)};
    // 10 m a second from 350 m: the foot at 400 m is crossed at record 5.
    const auto records = ridden(350, 10, 12);
    const auto card = RideClimbWatch::card(route, at(460, 460), climbs, records);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->phase.kind, ClimbPhase::Kind::on);
    EXPECT_DOUBLE_EQ(*card->secondsOnClimb, 11 - 5);
    // This run starts at 420 m, past the foot, so there is no crossing to find and all of its 4 s
    // count.
    const auto late = RideClimbWatch::card(route, at(460, 460), climbs, ridden(420, 10, 5));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->secondsOnClimb, 4) << "counted from the first record of the run";
}

TEST(RideClimbWatch, ATopJustBehindYieldsItsEffort)
{
    const auto route = std::optional(course(false));
    const std::vector<Climb> climbs {climb(400, 600)};
    const auto records = ridden(380, 10, 30); // tops 600 m at record 22, ends at 670 m
    // The last record is 29, at 380 + 290 = 670 m. The top at record 22 is the oldest of the last
    // eight, and 70 m behind the rider.
    const auto effort = RideClimbWatch::topped(route, at(670, 670), climbs, records);
    ASSERT_TRUE(effort);
    EXPECT_EQ(effort->averagePowerWatts, 250);
    EXPECT_EQ(RideClimbWatch::topped(route, at(760.5, 760.5), climbs, records), std::nullopt) << "160.5 m past";
    EXPECT_EQ(RideClimbWatch::topped(route, at(590, 590), climbs, records), std::nullopt) << "not topped yet";
}

TEST(RideClimbWatch, OnALoopATopBeforeTheFinishCountsIntoTheNextLap)
{
    const auto route = std::optional(course(true));
    const std::vector<Climb> climbs {climb(1800, 1990)};
    const auto records = ridden(1780, 10, 28); // tops 1990 m at record 21, on to 2050 m
    // The ride distance is 2050 m but the lap distance only 50 m, so the top at 1990 m is 60 m
    // behind once the lap length is added.
    const auto effort = RideClimbWatch::topped(route, at(2050, 50), climbs, records);
    EXPECT_TRUE(effort);
}

} // namespace
} // namespace tarvik
