#pragma once

#include "foundation/Date.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tarvik {

// The start and end of a span of time, the end excluded.
struct DateInterval {
    Date start;
    Date end;

    bool operator==(const DateInterval&) const = default;
};

// Calendar days, weeks, months and years in a time zone, with the week starting on a given
// weekday (1 Sunday ... 7 Saturday, as the platform counts them). Days and months are civil
// units: a day of 23 or 25 hours across a clock change is still one day. Pure and thread-safe.
class Calendar {
public:
    enum class Unit { day, weekOfYear, month, year };

    // Seconds east of UTC in force at a moment (given in seconds since 1970).
    using OffsetAt = std::function<std::int64_t(std::int64_t unixSeconds)>;

    Calendar(OffsetAt offsetAt, int firstWeekday);
    // A zone with one fixed offset; tests and rides without a zone.
    static Calendar fixed(std::int64_t utcOffsetSeconds, int firstWeekday = 2);
    // The system's local time zone (TZ and the zone database), asked at every conversion.
    static Calendar systemLocal(int firstWeekday);

    int firstWeekday() const { return weekStart; }

    // The first moment of the calendar day holding `date` (the first moment after a skipped
    // midnight).
    Date startOfDay(Date date) const;
    // `date` moved by `value` units with the time of day kept; a month end is clamped (31 Jan
    // plus one month is 28 or 29 Feb). Absent when the result leaves the supported years.
    std::optional<Date> adding(Unit unit, int value, Date date) const;
    // The whole day, week, month or year holding `date`; absent for a date that is not finite.
    std::optional<DateInterval> interval(Unit unit, Date date) const;
    // Whole days from `from` to `to`, negative when `to` is earlier; absent for dates that are
    // not finite.
    std::optional<int> days(Date from, Date to) const;

    // The local civil date of a moment: year, month 1-12, day 1-31, weekday 1 (Sunday) - 7.
    struct Civil {
        int year = 2001;
        int month = 1;
        int day = 1;
        int weekday = 2;
        bool operator==(const Civil&) const = default;
    };
    std::optional<Civil> civil(Date date) const;

    // The local wall-clock hour (0-23) and minute of a moment.
    struct ClockTime {
        int hour = 0;
        int minute = 0;
        bool operator==(const ClockTime&) const = default;
    };
    std::optional<ClockTime> clockTime(Date date) const;
    // The moment a local civil date shows hour:minute:00 (the first moment after a skipped
    // hour, the first of a repeated one); absent for a date or time that does not exist.
    std::optional<Date> date(int year, int month, int day, int hour, int minute) const;

private:
    OffsetAt offsetAt;
    int weekStart;

    std::optional<double> local(Date date) const;
    Date fromLocal(double localSeconds) const;
};

} // namespace tarvik
