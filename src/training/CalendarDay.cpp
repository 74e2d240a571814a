#include "training/CalendarDay.h"

#include <charconv>
#include <chrono>

namespace tarvik::CalendarDay {

namespace {

void pad(std::string& out, int value, int width)
{
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
    const std::string text(digits, error == std::errc() ? end : digits);
    if (value < 0)
        out += '-';
    for (int i = static_cast<int>(text.size()); i < width; ++i)
        out += '0';
    out += text;
}

bool digitsOnly(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

} // namespace

std::string string(Date date, const Calendar& calendar)
{
    const auto civil = calendar.civil(date).value_or(Calendar::Civil {0, 1, 1, 1});
    std::string out;
    pad(out, civil.year, 4);
    out += '-';
    pad(out, civil.month, 2);
    out += '-';
    pad(out, civil.day, 2);
    return out;
}

std::optional<Date> at(int year, int month, int day, int hour, const Calendar& calendar)
{
    using namespace std::chrono;
    const year_month_day civil {std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                std::chrono::day(static_cast<unsigned>(day))};
    if (!civil.ok())
        return std::nullopt;
    const double utcNoon = static_cast<double>(sys_days(civil).time_since_epoch().count()) * 86400.0 + 12 * 3600.0;
    // Noon of that day in the zone, roughly; a clock change moves it by an hour or two at most,
    // which keeps it inside the day.
    // UTC noon of that date lies on the same local date in every zone within 12 hours of UTC;
    // farther zones are moved back onto it by the day difference.
    const Date guess = Date::fromUnix(utcNoon);
    Date noon = guess;
    if (const auto local = calendar.civil(guess)) {
        const year_month_day localDay {std::chrono::year(local->year), std::chrono::month(static_cast<unsigned>(local->month)),
                                       std::chrono::day(static_cast<unsigned>(local->day))};
        noon = guess.addingSeconds(static_cast<double>((sys_days(civil) - sys_days(localDay)).count()) * 86400.0);
    }
    const Date start = calendar.startOfDay(noon);
    // The hours count from the day's start; on a day with a clock change the wall clock then
    // reads an hour off, which no caller minds (birthdays at noon).
    return start.addingSeconds(hour * 3600.0);
}

std::optional<Date> parse(std::string_view text, const Calendar& calendar)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = text.substr(0, 4);
    const auto month = text.substr(5, 2);
    const auto day = text.substr(8, 2);
    if (!digitsOnly(year) || !digitsOnly(month) || !digitsOnly(day))
        return std::nullopt;
    int y = 0;
    int m = 0;
    int d = 0;
    std::from_chars(year.data(), year.data() + 4, y);
    std::from_chars(month.data(), month.data() + 2, m);
    std::from_chars(day.data(), day.data() + 2, d);
    return at(y, m, d, 0, calendar);
}

const Calendar& utc()
{
    static const Calendar calendar = Calendar::fixed(0);
    return calendar;
}

} // namespace tarvik::CalendarDay
