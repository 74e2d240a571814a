#include "training/RiderInputRules.h"

#include "foundation/TextFormat.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

namespace tarvik::RiderInputRules {
namespace {

constexpr int minFTP = 20;
constexpr int maxFTP = 700;

// Decimal digits after at most one sign; no spaces, decimal point or grouping; must fit 64 bits.
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    const std::string_view parsed = text.front() == '+' ? digits : text;
    std::int64_t value = 0;
    const auto result = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
    if (result.ec != std::errc() || result.ptr != parsed.data() + parsed.size())
        return std::nullopt;
    return value;
}

Date fromLocalTime(std::tm fields, double fraction)
{
    fields.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&fields);
    return Date::fromUnix(static_cast<double>(seconds) + fraction);
}

// `now` moved by whole years with the local wall-clock time kept; 29 February becomes the 28th
// in a common year, as calendar year arithmetic does.
Date yearsBefore(Date now, int years)
{
    const double unix = now.unixSeconds();
    const double whole = std::floor(unix);
    const std::time_t seconds = static_cast<std::time_t>(whole);
    std::tm fields {};
    localtime_r(&seconds, &fields);
    fields.tm_year -= years;
    const std::chrono::year_month_day day {std::chrono::year(fields.tm_year + 1900),
                                           std::chrono::month(static_cast<unsigned>(fields.tm_mon + 1)),
                                           std::chrono::day(static_cast<unsigned>(fields.tm_mday))};
    if (!day.ok())
        fields.tm_mday = static_cast<int>(static_cast<unsigned>(
            std::chrono::year_month_day_last(day.year(), std::chrono::month_day_last(day.month())).day()));
    return fromLocalTime(fields, unix - whole);
}

void appendPadded(std::string& out, std::int64_t value, int width)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (auto length = result.ptr - buffer; length < width; ++length)
        out += '0';
    out.append(buffer, result.ptr);
}

} // namespace

std::optional<int> ftp(std::string_view text)
{
    const auto value = wholeNumber(text);
    if (!value || *value < minFTP || *value > maxFTP)
        return std::nullopt;
    return static_cast<int>(*value);
}

const std::string& ftpMessage()
{
    static const std::string message =
        formatText("Enter %lld\u2013%lld W.", static_cast<long long>(minFTP), static_cast<long long>(maxFTP));
    return message;
}

std::optional<std::string> birthday(std::string_view dayText, std::string_view monthText, std::string_view yearText,
                                    Date now)
{
    if (dayText.empty())
        return std::nullopt;
    const auto day = wholeNumber(dayText);
    if (!day)
        return std::nullopt;
    const auto month = wholeNumber(monthText);
    if (!month)
        return std::nullopt;
    // Four bytes; a box that reads as a whole number holds only ASCII, so bytes are characters.
    if (yearText.size() != 4)
        return std::nullopt;
    const auto year = wholeNumber(yearText);
    if (!year)
        return std::nullopt;

    // A day the calendar would roll over (31 April, 29 February of a common year, month 13,
    // day 0) is no date. Four characters keep the year within -999...9999.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    const std::chrono::year_month_day date {std::chrono::year(static_cast<int>(*year)),
                                            std::chrono::month(static_cast<unsigned>(*month)),
                                            std::chrono::day(static_cast<unsigned>(*day))};
    // Year 0 and earlier belong to another era of the calendar, so they never match as typed.
    if (!date.ok() || *year < 1)
        return std::nullopt;

    std::tm fields {};
    fields.tm_year = static_cast<int>(*year) - 1900;
    fields.tm_mon = static_cast<int>(*month) - 1;
    fields.tm_mday = static_cast<int>(*day);
    fields.tm_hour = 12;
    if (!birthRange(now).contains(fromLocalTime(fields, 0.0)))
        return std::nullopt;

    std::string stored;
    appendPadded(stored, *year, 4);
    stored += '-';
    appendPadded(stored, *month, 2);
    stored += '-';
    appendPadded(stored, *day, 2);
    return stored;
}

BirthdayBoxes birthdayBoxes(const std::optional<std::string>& stored)
{
    if (!stored)
        return {};
    std::vector<std::string_view> pieces;
    std::string_view rest = *stored;
    while (!rest.empty()) {
        const auto hyphen = rest.find('-');
        const std::string_view piece = rest.substr(0, hyphen);
        if (!piece.empty())
            pieces.push_back(piece);
        if (hyphen == std::string_view::npos)
            break;
        rest.remove_prefix(hyphen + 1);
    }
    if (pieces.size() != 3)
        return {};
    return {std::string(pieces[2]), std::string(pieces[1]), std::string(pieces[0])};
}

DateRange birthRange(Date now)
{
    return {yearsBefore(now, 100), yearsBefore(now, 10)};
}

} // namespace tarvik::RiderInputRules
