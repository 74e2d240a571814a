/*
 * Does calendar arithmetic on local seconds: a moment plus its zone offset, counted as if every
 * day had 86400 seconds. local() enters that scale and fromLocal() leaves it, resolving clock
 * changes; in between, methods split the value into a day number and a time of day. Month and year
 * work goes through the civil date conversions. Moments that are not finite or lie beyond
 * limitSeconds are turned away by local(), and callers must handle its empty result.
 */
#include "foundation/Calendar.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace tarvik {

namespace {

constexpr double secondsPerDay = 86400.0;
// Years far outside any ride; keeps every conversion to an integer defined.
constexpr double limitSeconds = 1e13;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so a leap day comes last; January and February belong to the
    // year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 falls
    // in era -1 with yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: 1 March gives 0, 1 April (153 + 2) / 5 = 31, 1 January
    // 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct YMD {
    std::int64_t y;
    unsigned m;
    unsigned d;
};

// Inverse of daysFromCivil(). Day 0 becomes 719468: era 4, doe 135080, yoe 369, doy 306, mp 10,
// which is 1 January, and the final year adjustment turns 1969 into 1970.
YMD civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

unsigned daysInMonth(std::int64_t y, unsigned m)
{
    static constexpr unsigned lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return lengths[m - 1];
}

} // namespace

Calendar::Calendar(OffsetAt offset, int firstWeekday)
    : offsetAt(std::move(offset)), weekStart(std::clamp(firstWeekday, 1, 7))
{
}

Calendar Calendar::fixed(std::int64_t utcOffsetSeconds, int firstWeekday)
{
    return Calendar([utcOffsetSeconds](std::int64_t) { return utcOffsetSeconds; }, firstWeekday);
}

Calendar Calendar::systemLocal(int firstWeekday)
{
    return Calendar(
        [](std::int64_t unixSeconds) -> std::int64_t {
            const auto t = static_cast<std::time_t>(unixSeconds);
            std::tm parts {};
            if (!localtime_r(&t, &parts))
                return 0;
            return parts.tm_gmtoff;
        },
        firstWeekday);
}

std::optional<double> Calendar::local(Date date) const
{
    const double unix = date.unixSeconds();
    if (!std::isfinite(unix) || std::abs(unix) > limitSeconds)
        return std::nullopt;
    // Rounds down rather than toward zero, so -0.5 asks for the offset of second -1, the one that
    // holds it.
    return unix + static_cast<double>(offsetAt(static_cast<std::int64_t>(std::floor(unix))));
}

Date Calendar::fromLocal(double localSeconds) const
{
    // The offsets in force half a day before and after: one of them holds at the wanted moment.
    const auto whole = static_cast<std::int64_t>(std::floor(localSeconds));
    const double before = localSeconds - static_cast<double>(offsetAt(whole - 43200));
    const double after = localSeconds - static_cast<double>(offsetAt(whole + 43200));
    // A candidate counts only if the offset in force at that very moment leads back to the wanted
    // local time.
    const auto maps = [&](double u) {
        return u + static_cast<double>(offsetAt(static_cast<std::int64_t>(std::floor(u)))) == localSeconds;
    };
    const bool b = maps(before);
    const bool a = maps(after);
    // When clocks go back from +7200 to +3600, local 02:30 yields 00:30 and 01:30 UTC; both map
    // back and the smaller wins. Away from a clock change the two candidates are equal.
    if (b && a)
        return Date::fromUnix(std::min(before, after)); // a repeated hour: the first of the two
    if (b)
        return Date::fromUnix(before);
    if (a)
        return Date::fromUnix(after);
    return Date::fromUnix(std::max(before, after)); // a skipped hour: the first moment after it
}

std::optional<Calendar::Civil> Calendar::civil(Date date) const
{
    const auto l = local(date);
    if (!l)
        return std::nullopt;
    const auto day = static_cast<std::int64_t>(std::floor(*l / secondsPerDay));
    const YMD ymd = civilFromDays(day);
    // The second + 7 keeps the remainder positive before 1970: day -5 gives -1, then 6, then
    // weekday 7, a Saturday.
    const int weekday = static_cast<int>(((day + 4) % 7 + 7) % 7) + 1; // 1970-01-01 was a Thursday
    return Civil {static_cast<int>(ymd.y), static_cast<int>(ymd.m), static_cast<int>(ymd.d), weekday};
}

std::optional<Calendar::ClockTime> Calendar::clockTime(Date date) const
{
    const auto l = local(date);
    if (!l)
        return std::nullopt;
    // Subtracting the rounded-down day keeps the result at or above zero for moments before 1970
    // too.
    const double seconds = *l - std::floor(*l / secondsPerDay) * secondsPerDay;
    const int minutes = static_cast<int>(seconds / 60);
    return ClockTime {minutes / 60, minutes % 60};
}

std::optional<Date> Calendar::date(int year, int month, int day, int hour, int minute) const
{
    // The month test must come before daysInMonth(), which uses the month as an array index.
    if (month < 1 || month > 12 || year < -200000 || year > 200000 || day < 1 ||
        day > static_cast<int>(daysInMonth(year, static_cast<unsigned>(month))) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59)
        return std::nullopt;
    const auto days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const double localSeconds = static_cast<double>(days) * secondsPerDay + hour * 3600.0 + minute * 60.0;
    if (std::abs(localSeconds) > limitSeconds)
        return std::nullopt;
    return fromLocal(localSeconds);
}

Date Calendar::startOfDay(Date date) const
{
    const auto l = local(date);
    // A date that cannot be converted comes back unchanged, since the return type has no empty
    // case.
    if (!l)
        return date;
    return fromLocal(std::floor(*l / secondsPerDay) * secondsPerDay);
}

std::optional<Date> Calendar::adding(Unit unit, int value, Date date) const
{
    const auto l = local(date);
    if (!l)
        return std::nullopt;
    const double dayNumber = std::floor(*l / secondsPerDay);
    const double timeOfDay = *l - dayNumber * secondsPerDay;
    auto day = static_cast<std::int64_t>(dayNumber);
    switch (unit) {
    case Unit::day: day += value; break;
    // The long long factor widens the product, so a large `value` cannot overflow int.
    case Unit::weekOfYear: day += 7LL * value; break;
    case Unit::month:
    case Unit::year: {
        const YMD ymd = civilFromDays(day);
        // Months are counted from year 0. 31 January 2024 plus one month gives 24289, so year 2024
        // and month 2, and the day is cut from 31 to 29.
        const std::int64_t months = ymd.y * 12 + (ymd.m - 1) + (unit == Unit::year ? 12LL * value : value);
        // Rounds down for negative counts: -1 gives year -1 and month 12.
        const std::int64_t y = months >= 0 ? months / 12 : (months - 11) / 12;
        const auto m = static_cast<unsigned>(months - y * 12 + 1);
        day = daysFromCivil(y, m, std::min(ymd.d, daysInMonth(y, m)));
        break;
    }
    }
    const double result = static_cast<double>(day) * secondsPerDay + timeOfDay;
    if (std::abs(result) > limitSeconds)
        return std::nullopt;
    return fromLocal(result);
}

std::optional<DateInterval> Calendar::interval(Unit unit, Date date) const
{
    const auto l = local(date);
    if (!l)
        return std::nullopt;
    const auto day = static_cast<std::int64_t>(std::floor(*l / secondsPerDay));
    const YMD ymd = civilFromDays(day);
    std::int64_t first = day;
    std::int64_t next = day + 1;
    switch (unit) {
    case Unit::day: break;
    case Unit::weekOfYear: {
        const int weekday = static_cast<int>(((day + 4) % 7 + 7) % 7) + 1;
        // Steps back to the latest week start: with weekStart 2, a Sunday gives (1 - 2 + 7) % 7 =
        // 6 days.
        first = day - (weekday - weekStart + 7) % 7;
        next = first + 7;
        break;
    }
    case Unit::month:
        first = daysFromCivil(ymd.y, ymd.m, 1);
        next = ymd.m == 12 ? daysFromCivil(ymd.y + 1, 1, 1) : daysFromCivil(ymd.y, ymd.m + 1, 1);
        break;
    case Unit::year:
        first = daysFromCivil(ymd.y, 1, 1);
        next = daysFromCivil(ymd.y + 1, 1, 1);
        break;
    }
    // Each end is converted with its own offset, so a day across a clock change really lasts 23 or
    // 25 hours.
    return DateInterval {fromLocal(static_cast<double>(first) * secondsPerDay),
                         fromLocal(static_cast<double>(next) * secondsPerDay)};
}

std::optional<int> Calendar::days(Date from, Date to) const
{
    const auto a = local(from);
    const auto b = local(to);
    if (!a || !b)
        return std::nullopt;
    const double dayA = std::floor(*a / secondsPerDay);
    const double dayB = std::floor(*b / secondsPerDay);
    double count = dayB - dayA;
    // Whole days only: a later time of day on the first date leaves the last day unfinished.
    const double timeA = *a - dayA * secondsPerDay;
    const double timeB = *b - dayB * secondsPerDay;
    // From day 1 at 18:00 to day 3 at 09:00, count drops from 2 to 1. The branch below mirrors
    // this for negative spans, so both round toward zero.
    if (count > 0 && timeB < timeA)
        count -= 1;
    else if (count < 0 && timeB > timeA)
        count += 1;
    return static_cast<int>(count);
}

} // namespace tarvik
