/*
 * Checks the calendar page's month steps, week numbers and day entries under real time zone rules.
 * zone() wraps a Qt time zone as a Calendar and local() turns a wall-clock time into a Date, so
 * the cases can be written as local days. The last test carries one month from entries() through
 * RideCalendar::weeks() to the totals of a week.
 */
#include "library/calendar/DeskCalendarMonth.h"
#include "account/sync/RideCalendar.h"
#include "training/CalendarDay.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The calendar asks the lambda for the offset at a UTC second, so clock changes come from the time
// zone data: Berlin gives 3600 in winter and 7200 in summer. The zone is captured by value because
// the lambda outlives this call. A `firstWeekday` of 1 is Sunday and 2 is Monday.
Calendar zone(const char* name, int firstWeekday)
{
    const QTimeZone tz {QByteArray(name)};
    return Calendar([tz](std::int64_t unixSeconds) -> std::int64_t {
        return tz.offsetFromUtc(QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc()));
    },
                    firstWeekday);
}

// The time must be one that CalendarDay::at can resolve, as its result is dereferenced at once.
Date local(const Calendar& calendar, int y, int m, int d, int hour = 0)
{
    return *CalendarDay::at(y, m, d, hour, calendar);
}

TEST(DeskCalendarMonthTest, StepsLandOnTheFirstInstantOfTheMonthAcrossClockChanges)
{
    struct Case {
        const char* zone;
        int year, month, day, hour;
        int by;
        const char* lands; // the day of the first instant
    };
    // step() goes to the start of the month before adding, so 31 March less one month counts from
    // 1 March and never meets a 31 February.
    const Case cases[] = {
        {"Europe/Berlin", 2026, 3, 31, 18, -1, "2026-02-01"},   // from the 31st back into February
        {"Europe/Berlin", 2026, 3, 15, 9, 1, "2026-04-01"},     // over the spring change
        {"Europe/Berlin", 2026, 10, 31, 23, 1, "2026-11-01"},   // over the autumn change
        {"Europe/Berlin", 2026, 12, 3, 12, 1, "2027-01-01"},    // into the next year
        {"Europe/Berlin", 2026, 1, 15, 12, -13, "2024-12-01"},  // more than a year back
        {"America/New_York", 2026, 3, 8, 12, 0, "2026-03-01"},  // 0: the 1st of the same month
        {"America/New_York", 2026, 11, 1, 1, -1, "2026-10-01"}, // in the repeated hour
        {"America/New_York", 2026, 2, 28, 23, 1, "2026-03-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.lands);
        const Calendar calendar = zone(c.zone, 2);
        const Date moved = DeskCalendarMonth::step(local(calendar, c.year, c.month, c.day, c.hour), c.by, calendar);
        EXPECT_EQ(CalendarDay::string(moved, calendar), c.lands);
        // The text above shows only the day; this pins the instant to local midnight. Adding 31
        // times 24 hours to 1 March in Berlin would give 01:00 on 1 April, which passes the text
        // check but fails here.
        EXPECT_EQ(calendar.startOfDay(moved), moved);
        EXPECT_EQ(calendar.civil(moved)->day, 1);
    }
}

TEST(DeskCalendarMonthTest, StepsFollowEachOtherWithoutDrift)
{
    const Calendar calendar = zone("Europe/Berlin", 2);
    Date month = local(calendar, 2026, 1, 31, 15);
    // Each result feeds the next step, so a small error would add up. The first step leaves 31
    // January for 1 February, and the 24th reaches 1 January 2028.
    for (int i = 1; i <= 24; ++i) {
        month = DeskCalendarMonth::step(month, 1, calendar);
        const auto civil = *calendar.civil(month);
        // Counts months with January 2026 as 1, so January 2027, reached at i = 12, is 13.
        EXPECT_EQ((civil.year - 2026) * 12 + civil.month, 1 + i);
        EXPECT_EQ(civil.day, 1);
        EXPECT_EQ(calendar.startOfDay(month), month);
    }
}

TEST(DeskCalendarMonthTest, WeekNumbersFollowTheFirstWeekday)
{
    struct Case {
        int firstWeekday;
        const char* day;
        int week;
    };
    // Monday weeks need four days in the new year. 1 January 2027 is a Friday and leaves three, so
    // its week is still 53 and week 1 begins on 4 January. Sunday weeks need only one day, so week
    // 1 already begins on 27 December 2026.
    const Case cases[] = {
        {2, "2026-01-01", 1},  // Thursday: the ISO week 1
        {2, "2027-01-01", 53}, // Friday: still the last week of 2026
        {2, "2021-01-03", 53}, // Sunday after a Friday 1 January
        {2, "2025-12-29", 1},  // Monday of the week holding 1 January 2026
        {2, "2026-02-09", 7},
        {2, "2026-12-28", 53},
        {1, "2026-01-01", 1}, // Sunday weeks: the week of 1 January is week 1
        {1, "2026-12-27", 1}, // the week that holds 1 January 2027
        {1, "2026-12-26", 52},
        {1, "2026-03-08", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const Calendar calendar = zone("America/New_York", c.firstWeekday);
        EXPECT_EQ(DeskCalendarMonth::weekOfYear(*CalendarDay::parse(c.day, calendar), calendar), c.week);
    }
}

TEST(DeskCalendarMonthTest, AMonthShowsRiddenPlannedAndMissedDaysFromBothSources)
{
    const Calendar calendar = zone("Europe/Berlin", 2);
    // Splits the plans below: the 17th is past and missed, while the 18th still counts as planned
    // although the day has begun.
    const Date now = local(calendar, 2026, 3, 18, 10);
    // The name differs from the plan's "Tempo" in letter case, and the two must still match. Its
    // TSS of 55 against the planned 60 keeps the done and planned totals apart.
    RideSummary tempo;
    tempo.id = "r-tempo";
    tempo.name = "tempo";
    tempo.startTime = local(calendar, 2026, 3, 16, 18);
    tempo.duration = 3600;
    tempo.tss = 55;
    // Starts eleven hours before the tempo ride yet is expected after it, so start time alone does
    // not set the order. Without a TSS it adds only duration to the totals.
    RideSummary free;
    free.id = "r-free";
    free.name = "Free ride";
    free.startTime = local(calendar, 2026, 3, 16, 7);
    free.duration = 1800;
    const std::vector<PlannedWorkout> scheduled {
        {"scheduled-A", local(calendar, 2026, 3, 16), "Tempo", 3600, 60},
        {"scheduled-B", local(calendar, 2026, 3, 17), "Threshold", 3600, 80},
        {"scheduled-C", local(calendar, 2026, 3, 20), "Endurance", 5400, 70},
        {"scheduled-gone", local(calendar, 2026, 3, 21), "Deleted", 3600, 50},
    };
    const std::vector<PlannedWorkout> intervals {{"ev-1", local(calendar, 2026, 3, 18), "Intervals VO2", 3000, 75}};
    const auto days = DeskCalendarMonth::entries({tempo, free}, intervals, scheduled, {"scheduled-gone"}, now, calendar);

    // Returns the entry ids of a day in March 2026, or an empty list for a day without entries,
    // where at() would throw.
    const auto kinds = [&](int day) {
        std::vector<std::string> out;
        const auto found = days.find(local(calendar, 2026, 3, day));
        if (found != days.end())
            for (const auto& entry : found->second)
                out.push_back(entry.id());
        return out;
    };
    // The plan a same-named ride fulfilled shows once, as that ride; the other ride follows.
    EXPECT_EQ(kinds(16), (std::vector<std::string> {"ride-r-tempo", "ride-r-free"}));
    EXPECT_EQ(days.at(local(calendar, 2026, 3, 16)).front().plan->id, "scheduled-A");
    EXPECT_EQ(days.at(local(calendar, 2026, 3, 17)).front().kind, RideCalendarEntry::Kind::missed);
    EXPECT_EQ(days.at(local(calendar, 2026, 3, 18)).front().kind, RideCalendarEntry::Kind::planned); // today
    EXPECT_EQ(days.at(local(calendar, 2026, 3, 20)).front().kind, RideCalendarEntry::Kind::planned);
    EXPECT_TRUE(kinds(21).empty());

    const auto rows = RideCalendar::weeks(now, calendar);
    ASSERT_EQ(rows.size(), 6u); // March 2026 begins on a Sunday
    std::vector<RideCalendarEntry> week;
    // Row 0 ends on Sunday 1 March, so row 3 runs from 16 to 22 March and covers all the entries
    // above.
    for (const Date day : rows[3])
        if (const auto found = days.find(day); found != days.end())
            week.insert(week.end(), found->second.begin(), found->second.end());
    const auto totals = RideCalendar::totals(week);
    EXPECT_DOUBLE_EQ(totals.doneTSS, 55);
    // Both rides count, 3600 + 1800 seconds, whether or not they fulfilled a plan.
    EXPECT_DOUBLE_EQ(totals.doneDuration, 5400);
    // The fulfilled plan (60) and the missed one (80) count as planned; the hidden plan's 50 does
    // not.
    EXPECT_DOUBLE_EQ(totals.plannedTSS, 60 + 80 + 75 + 70);
    EXPECT_TRUE(DeskCalendarMonth::fromTrainingPeaks(RideCalendarEntry::planned({"trainingpeaks-9", now, "TP", {}, {}})));
    // The last entry of the 16th is the free ride, which covers an entry without a plan.
    EXPECT_FALSE(DeskCalendarMonth::fromTrainingPeaks(days.at(local(calendar, 2026, 3, 16)).back()));
}

} // namespace
} // namespace tarvik
