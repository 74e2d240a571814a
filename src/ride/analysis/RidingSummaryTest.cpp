#include "ride/analysis/RidingSummary.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Period = RidingSummary::Period;
const Calendar utc = Calendar::fixed(0, 2); // weeks from Monday
// 2026-03-02 00:00 UTC, a Monday.
const Date monday = Date::fromUnix(1772409600.0);
constexpr double day = 86400;

RideSummary rideAt(Date start, double duration, std::optional<double> tss = 50, bool simulated = false)
{
    RideSummary s;
    s.id = std::to_string(start.secondsSinceReferenceDate());
    s.startTime = start;
    s.duration = duration;
    s.distanceKM = duration / 120;
    s.tss = tss;
    s.isSimulation = simulated;
    return s;
}

TEST(RidingSummaryTest, EmptyWeek)
{
    const Date wednesdayNoon = monday.addingSeconds(2 * day + 12 * 3600);
    const RidingSummary s(Period::week, {}, wednesdayNoon, utc);
    EXPECT_EQ(s.interval, (DateInterval {monday, monday.addingSeconds(7 * day)}));
    EXPECT_EQ(s.totals, RidingSummary::Totals {});
    EXPECT_EQ(s.previous, RidingSummary::Totals {});
    ASSERT_EQ(s.buckets.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(s.buckets[i].start, monday.addingSeconds(i * day));
        EXPECT_EQ(s.buckets[i].duration, i <= 2 ? std::optional<double>(0) : std::nullopt) << i;
        EXPECT_EQ(s.buckets[i].isCurrent, i == 2);
    }
}

TEST(RidingSummaryTest, WhatCountsWhere)
{
    const Date wednesdayNoon = monday.addingSeconds(2 * day + 12 * 3600);
    const std::vector<RideSummary> rides {
        rideAt(monday, 3600),                                    // at the start: counts, first bucket
        rideAt(monday.addingSeconds(7 * day), 1800),             // the next week's start: not counted
        rideAt(monday.addingSeconds(day), 600, std::nullopt),    // without stress
        rideAt(monday.addingSeconds(day + 10), 900, 20, true),   // simulated: nowhere
        rideAt(monday.addingSeconds(-7 * day + 3600), 1200, 30), // last Monday 01:00: previous
        rideAt(monday.addingSeconds(-5 * day + 13 * 3600), 999), // last Wednesday 13:00: after the same point
        rideAt(monday.addingSeconds(-30 * day), 5000),           // outside both
    };
    const RidingSummary s(Period::week, rides, wednesdayNoon, utc);
    EXPECT_EQ(s.totals, (RidingSummary::Totals {2, 4200, 35, 50}));
    EXPECT_EQ(s.previous, (RidingSummary::Totals {1, 1200, 10, 30}));
    EXPECT_EQ(s.buckets[0].duration, 3600);
    EXPECT_EQ(s.buckets[1].duration, 600);
    EXPECT_EQ(s.buckets[2].duration, 0);

    // On the last day of the week all seven buckets have durations and the last one is current.
    const RidingSummary sunday(Period::week, rides, monday.addingSeconds(6 * day + 3600), utc);
    EXPECT_TRUE(sunday.buckets.back().isCurrent);
    EXPECT_TRUE(sunday.buckets.back().duration);
    // On the first day only the first bucket has one.
    const RidingSummary first(Period::week, rides, monday.addingSeconds(3600), utc);
    EXPECT_EQ(first.buckets[0].duration, 3600);
    EXPECT_FALSE(first.buckets[1].duration);
}

TEST(RidingSummaryTest, MonthsAndYears)
{
    // 31 March at noon: the previous month's span is cut at 1 March, so all of February counts.
    const Date march1 = Date::fromUnix(1772323200.0);
    const Date feb1 = Date::fromUnix(1769904000.0);
    const Date april1 = Date::fromUnix(1775001600.0);
    const std::vector<RideSummary> rides {rideAt(feb1.addingSeconds(27 * day + 20 * 3600), 100), rideAt(march1.addingSeconds(29 * day + 13 * 3600), 200)};
    const RidingSummary march(Period::month, rides, march1.addingSeconds(30 * day + 12 * 3600), utc);
    EXPECT_EQ(march.buckets.size(), 31u);
    EXPECT_EQ(march.previous.rides, 1);
    EXPECT_EQ(march.totals.rides, 1);
    // 30 April at noon: the 29.5 days from 1 March on, without the ride of 30 March 13:00.
    const RidingSummary april(Period::month, rides, april1.addingSeconds(29 * day + 12 * 3600), utc);
    EXPECT_EQ(april.buckets.size(), 30u);
    EXPECT_EQ(april.previous.rides, 0);
    const RidingSummary beforeNoon(Period::month, rides, april1.addingSeconds(29 * day + 14 * 3600), utc);
    EXPECT_EQ(beforeNoon.previous.rides, 1);

    const RidingSummary year(Period::year, rides, march1.addingSeconds(3 * day), utc);
    ASSERT_EQ(year.buckets.size(), 12u);
    EXPECT_EQ(year.buckets[1].duration, 100);
    EXPECT_TRUE(year.buckets[2].isCurrent);
    EXPECT_EQ(year.buckets[2].duration, 200);
    EXPECT_FALSE(year.buckets[3].duration);
}

TEST(RidingSummaryTest, DamagedFiguresAddNothing)
{
    auto broken = rideAt(monday.addingSeconds(60), std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity());
    const RidingSummary s(Period::week, {broken}, monday.addingSeconds(3600), utc);
    EXPECT_EQ(s.totals.rides, 1);
    EXPECT_EQ(s.totals.duration, 0);
    EXPECT_EQ(s.totals.tss, 0);
    EXPECT_EQ(s.buckets[0].duration, 0);
}

TEST(RidingSummaryTest, PeriodKeys)
{
    RidingSummary::Period p = Period::week;
    EXPECT_TRUE(parse("year", &p));
    EXPECT_EQ(p, Period::year);
    EXPECT_FALSE(parse("decade", &p));
    EXPECT_EQ(toString(Period::month), "month");
}

} // namespace
} // namespace tarvik
