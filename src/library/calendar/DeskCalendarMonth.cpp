#include "library/calendar/DeskCalendarMonth.h"

#include "account/sync/RideCalendar.h"

namespace tarvik {

namespace DeskCalendarMonth {

namespace {

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int dayOfYear(const Calendar::Civil& civil)
{
    static constexpr int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return before[civil.month - 1] + civil.day + (civil.month > 2 && leap(civil.year) ? 1 : 0);
}

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The day of the year (may be below 1) on which week 1 of `year` begins, given the weekday of
// 1 January counted from the first weekday (0 ... 6).
int firstWeekStart(int januaryFirstOffset, int minimumDays)
{
    const int start = 1 - januaryFirstOffset;
    return 7 - januaryFirstOffset >= minimumDays ? start : start + 7;
}

} // namespace

Date step(Date month, int months, const Calendar& calendar)
{
    const auto interval = calendar.interval(Calendar::Unit::month, month);
    if (!interval)
        return month;
    const auto moved = calendar.adding(Calendar::Unit::month, months, interval->start);
    if (!moved)
        return interval->start;
    // The start of a month plus whole months is the start of a month, also across a clock
    // change; the interval keeps that so even where midnight is skipped.
    const auto target = calendar.interval(Calendar::Unit::month, *moved);
    return target ? target->start : *moved;
}

int weekOfYear(Date date, const Calendar& calendar, int minimumDays)
{
    const auto civil = calendar.civil(date);
    if (!civil)
        return 1;
    const int doy = dayOfYear(*civil);
    const int offset = (civil->weekday - calendar.firstWeekday() + 7) % 7;
    const int januaryOffset = ((offset - (doy - 1)) % 7 + 7) % 7;
    const int start = firstWeekStart(januaryOffset, minimumDays);
    const int daysInYear = leap(civil->year) ? 366 : 365;
    // The last days of December are in week 1 once next year's week 1 has begun.
    const int nextJanuaryOffset = (januaryOffset + daysInYear) % 7;
    const int nextStart = firstWeekStart(nextJanuaryOffset, minimumDays) + daysInYear;
    if (doy >= nextStart)
        return 1;
    if (doy >= start)
        return floorDiv(doy - start, 7) + 1;
    // Before week 1: the previous year's last week.
    const int previousDays = leap(civil->year - 1) ? 366 : 365;
    const int previousJanuaryOffset = ((januaryOffset - previousDays) % 7 + 7) % 7;
    const int previousStart = firstWeekStart(previousJanuaryOffset, minimumDays) - previousDays;
    return floorDiv(doy - previousStart, 7) + 1;
}

int weekOfYear(Date date, const Calendar& calendar)
{
    return weekOfYear(date, calendar, calendar.firstWeekday() == 2 ? 4 : 1);
}

std::map<Date, std::vector<RideCalendarEntry>> entries(const std::vector<RideSummary>& rides,
                                                       const std::vector<PlannedWorkout>& intervalsPlans,
                                                       const std::vector<PlannedWorkout>& scheduledPlans,
                                                       const std::set<std::string>& hiding, Date now,
                                                       const Calendar& calendar)
{
    std::vector<PlannedWorkout> planned = intervalsPlans;
    planned.insert(planned.end(), scheduledPlans.begin(), scheduledPlans.end());
    return RideCalendar::entries(rides, planned, hiding, now, calendar);
}

const std::optional<PlannedWorkout>& planOf(const RideCalendarEntry& entry) { return entry.plan; }

bool fromTrainingPeaks(const RideCalendarEntry& entry)
{
    return entry.plan && entry.plan->id.starts_with("trainingpeaks-");
}

} // namespace DeskCalendarMonth
} // namespace tarvik
