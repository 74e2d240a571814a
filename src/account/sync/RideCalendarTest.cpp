/*
 * Tests the calendar functions and the day text helpers against real time zones, with small
 * builders for calendars, dates, rides and plans. The dates sit on or near clock changes, where a
 * day has 23 or 25 hours and code that counts in steps of 24 hours would slip. The matching tests
 * compare whole entries, so the builders' default duration and TSS are part of the expected
 * values.
 */
#include "account/sync/RideCalendar.h"
#include "training/CalendarDay.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A calendar of a named zone from the zone database.
Calendar zone(const char* name, int firstWeekday)
{
    // Captured by value below, because the calendar goes on using the function after this one
    // returns.
    const QTimeZone tz {QByteArray(name)};
    // Returns the seconds to add to UTC at the given instant, so the offset follows the zone's
    // clock changes. A first weekday of 1 is Sunday and 2 is Monday.
    return Calendar([tz](std::int64_t unixSeconds) -> std::int64_t {
        return tz.offsetFromUtc(QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc()));
    },
                    firstWeekday);
}

Date local(const Calendar& calendar, int y, int m, int d, int hour = 0)
{
    // Dereferenced unchecked, so callers must pass a date that exists.
    return *CalendarDay::at(y, m, d, hour, calendar);
}

// One hour and 50 TSS unless told otherwise; the totals checked further down are built from these
// figures.
RideSummary ride(const std::string& id, const std::string& name, Date start, double tss = 50)
{
    RideSummary summary;
    summary.id = id;
    summary.name = name;
    summary.startTime = start;
    summary.duration = 3600;
    summary.tss = tss;
    return summary;
}

// Pass nullopt as the TSS for a plan that has none; the default of 60 differs from a ride's 50 so
// that done and planned sums cannot be mixed up unnoticed.
PlannedWorkout plan(const std::string& id, const std::string& name, Date date, std::optional<double> tss = 60)
{
    return {id, date, name, 3600, tss};
}

TEST(RideCalendarTest, AMonthAcrossAClockChangeHasWholeDaysInBerlinAndNewYork)
{
    struct Case {
        const char* zone;
        int year, month;
        std::size_t rows;
    };
    // Rows with Monday first: October 2026 starts on a Thursday and needs 5, from 28 September to
    // 1 November. March and November 2026 start on a Sunday, so the first row holds just one day
    // of the month and 6 are needed.
    for (const Case c : {Case {"Europe/Berlin", 2026, 10, 5}, Case {"Europe/Berlin", 2026, 3, 6},
                         Case {"America/New_York", 2026, 3, 6}, Case {"America/New_York", 2026, 11, 6}}) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.month));
        const Calendar calendar = zone(c.zone, 2);
        const auto rows = RideCalendar::weeks(local(calendar, c.year, c.month, 15, 12), calendar);
        ASSERT_EQ(rows.size(), c.rows);
        // Carried over from row to row, so the one-day step is also checked between the last day
        // of a row and the first of the next.
        std::optional<Date> previous;
        int daysOfMonth = 0;
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), 7u);
            EXPECT_EQ(calendar.civil(row.front())->weekday, 2); // Monday
            for (const Date day : row) {
                EXPECT_EQ(calendar.startOfDay(day), day); // local midnight, also beside 23 and 25 h days
                if (previous) {
                    EXPECT_EQ(*calendar.days(*previous, day), 1);
                }
                previous = day;
                if (calendar.civil(day)->month == c.month)
                    ++daysOfMonth;
            }
        }
        // Shows that no day of the month is lost or doubled: 31 for October and March, 30 for
        // November.
        EXPECT_EQ(daysOfMonth, c.month == 10 || c.month == 3 ? 31 : 30);
    }
}

// 1 February 2021 is a Monday, so 28 days fill exactly four Monday-first rows. With Sunday first,
// the 1st falls in the row that starts on 31 January, and a fifth row runs to 6 March.
TEST(RideCalendarTest, FebruaryHasFourRowsFromMondayAndFiveFromSunday)
{
    const Calendar monday = zone("Europe/Berlin", 2);
    EXPECT_EQ(RideCalendar::weeks(local(monday, 2021, 2, 10), monday).size(), 4u);
    const Calendar sunday = zone("America/New_York", 1);
    const auto rows = RideCalendar::weeks(local(sunday, 2021, 2, 10), sunday);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(CalendarDay::string(rows.front().front(), sunday), "2021-01-31");
    EXPECT_EQ(CalendarDay::string(rows.back().back(), sunday), "2021-03-06");
}

TEST(RideCalendarTest, RidesFulfilSameDaySameNamePlansOnTheDayOfAClockChange)
{
    const Calendar calendar = zone("Europe/Berlin", 2);
    const Date changeDay = local(calendar, 2026, 10, 25);    // 25 hours long
    const Date lateRide = local(calendar, 2026, 10, 25, 23); // 22:00 local after the change
    // Half past midnight on Monday: close in time to Sunday's plans but in another day's bucket.
    const Date nextMorning = local(calendar, 2026, 10, 26, 0).addingSeconds(1800);
    // p1 and p2 share moment and name, so the id decides: p1 goes first although it is passed
    // second, and claims r1. p2 finds no ride left and is missed, because today is the 26th. r3
    // matches no plan and comes last.
    const auto days = RideCalendar::entries(
        {ride("r1", "sweet spot", lateRide), ride("r2", "Sweet Spot", nextMorning), ride("r3", "Free ride", lateRide)},
        {plan("p2", "Sweet Spot", changeDay.addingSeconds(7 * 3600)), plan("p1", "Sweet Spot", changeDay.addingSeconds(7 * 3600)),
         plan("p3", "Tempo", local(calendar, 2026, 10, 24, 9)), plan("p4", "Hidden", local(calendar, 2026, 10, 27, 9)),
         plan("p5", "Tomorrow", local(calendar, 2026, 10, 27, 9))},
        {"p4"}, local(calendar, 2026, 10, 26, 10), calendar);

    ASSERT_TRUE(days.contains(changeDay));
    const auto& sunday = days.at(changeDay);
    ASSERT_EQ(sunday.size(), 3u);
    EXPECT_EQ(sunday[0], RideCalendarEntry::ridden(ride("r1", "sweet spot", lateRide), plan("p1", "Sweet Spot", changeDay.addingSeconds(7 * 3600))));
    EXPECT_EQ(sunday[1], RideCalendarEntry::missed(plan("p2", "Sweet Spot", changeDay.addingSeconds(7 * 3600))));
    EXPECT_EQ(sunday[2].id(), "ride-r3");
    // The same name on the next day fulfils nothing of Sunday.
    EXPECT_EQ(days.at(local(calendar, 2026, 10, 26)).front(), RideCalendarEntry::ridden(ride("r2", "Sweet Spot", nextMorning), std::nullopt));
    EXPECT_EQ(days.at(local(calendar, 2026, 10, 24)).front().kind, RideCalendarEntry::Kind::missed);
    const auto& tuesday = days.at(local(calendar, 2026, 10, 27));
    ASSERT_EQ(tuesday.size(), 1u); // the hidden plan is left out
    EXPECT_EQ(tuesday[0], RideCalendarEntry::planned(plan("p5", "Tomorrow", local(calendar, 2026, 10, 27, 9))));

    // Done is r1 plus r3: 50 + 50 TSS and 2 x 3600 s. Planned is p1 plus p2, fulfilled or not: 60
    // + 60 TSS and 2 x 3600 s.
    EXPECT_EQ(RideCalendar::totals(sunday), (RideCalendarWeekTotals {100, 7200, 120, 7200}));
    EXPECT_EQ(RideCalendar::totals({}), RideCalendarWeekTotals {});
}

TEST(RideCalendarTest, AHiddenPlanStillShowsWithTheRideThatFulfilledIt)
{
    const Calendar calendar = zone("America/New_York", 1);
    const Date day = local(calendar, 2026, 3, 8); // 23 hours long
    // Twenty hours after midnight is 21:00 on this short day, so the ride still falls on the
    // plan's day.
    const auto days = RideCalendar::entries({ride("r", "Tempo", day.addingSeconds(20 * 3600))},
                                            {plan("p", "tempo", day.addingSeconds(3 * 3600), std::nullopt)}, {"p"},
                                            day, calendar);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days.at(day).front().kind, RideCalendarEntry::Kind::ridden);
    EXPECT_EQ(days.at(day).front().plan->id, "p");
    // The plan carries no TSS, which counts as 0.
    EXPECT_EQ(RideCalendar::totals(days.at(day)).plannedTSS, 0);
    // Without a ride the hidden plan leaves no entry, and its day does not appear in the map even
    // as an empty list.
    EXPECT_TRUE(RideCalendar::entries({}, {plan("p", "x", day)}, {"p"}, day, calendar).empty());
}

// A ride claims the plan of its day whose name it carries whatever the case, in any script; the
// plans of one moment sort by name without case the same way.
TEST(RideCalendarTest, NamesAreComparedWithoutCaseBeyondAscii)
{
    const Calendar calendar = zone("Europe/Berlin", 2);
    const Date day = local(calendar, 2026, 5, 4);
    struct Case {
        const char* ride;
        const char* plan;
        bool claims;
    };
    // The last case sets the limit: folding ignores case but keeps accents, so "Sprint" and
    // "Šprint" stay two names.
    const Case cases[] = {
        {"šprint", "Šprint", true},
        {"ÄUSSERE RUNDE", "äussere runde", true},
        {"Ωмега tempo", "ωМЕГА Tempo", true},
        {"Sprint", "Šprint", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ride);
        const auto days = RideCalendar::entries({ride("r", c.ride, day.addingSeconds(18 * 3600))},
                                                {plan("p", c.plan, day.addingSeconds(9 * 3600))}, {}, day, calendar);
        const auto& entries = days.at(day);
        EXPECT_EQ(entries.front().kind == RideCalendarEntry::Kind::ridden, c.claims);
        // A claim merges the two into one entry. Otherwise the plan comes first, still ahead
        // because its day is today, and the ride follows.
        EXPECT_EQ(entries.size(), c.claims ? 1u : 2u);
    }

    // "ärm" sorts between "Zebra" and "Öl" as its folded form does, not as its capital would.
    const Date at = day.addingSeconds(9 * 3600);
    // Compared as raw UTF-8 bytes, "Öl" would come before "ärm", since the capital's code is lower
    // than that of the small "ä". Folded, "z" comes before "ä" and "ä" before "ö". The ids run in
    // a different order, so they cannot produce the result by chance.
    const auto sorted = RideCalendar::entries({}, {plan("p1", "Öl", at), plan("p2", "ärm", at), plan("p3", "Zebra", at)}, {}, day, calendar);
    std::vector<std::string> names;
    for (const auto& entry : sorted.at(day))
        names.push_back(entry.plan->name);
    EXPECT_EQ(names, (std::vector<std::string> {"Zebra", "ärm", "Öl"}));
}

TEST(CalendarDayTest, TheDayTextFollowsTheGivenZone)
{
    const Calendar berlin = zone("Europe/Berlin", 2);
    // 1767222000 is 23:00 UTC on 31 December, so the same instant has a different day, month and
    // year in the two zones.
    const Date justAfterMidnight = Date::fromUnix(1767222000 + 600); // 2026-01-01 00:10 in Berlin
    EXPECT_EQ(CalendarDay::string(justAfterMidnight, berlin), "2026-01-01");
    EXPECT_EQ(CalendarDay::string(justAfterMidnight, CalendarDay::utc()), "2025-12-31");
    // A year below 1000 is padded to four digits.
    EXPECT_EQ(CalendarDay::string(Date::fromUnix(-59011459200.0), CalendarDay::utc()), "0100-01-01");
    const auto parsed = CalendarDay::parse("2026-10-25", berlin);
    ASSERT_TRUE(parsed);
    // 22:00 UTC on the 24th: midnight is still two hours ahead of UTC, as the clocks go back later
    // that night.
    EXPECT_EQ(*parsed, Date::fromUnix(1792879200)); // midnight, still summer time
    // Refused in turn: the wrong separator, a day that February does not have, and a two-digit
    // year.
    EXPECT_FALSE(CalendarDay::parse("2026/10/25", berlin));
    EXPECT_FALSE(CalendarDay::parse("2026-02-30", berlin));
    EXPECT_FALSE(CalendarDay::parse("26-10-25", berlin));
}

} // namespace
} // namespace tarvik
